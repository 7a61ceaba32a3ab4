#pragma once

#include "data/RewardItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "table/CardPile.h"
#include "table/HintFinder.h"
#include "table/TableModel.h"
#include "table/UndoMove.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Button;
class Collider2D;
class Image;
class Text;
class Transform;
struct Sprite;
} // namespace engine

enum class AddKind : int;
class Card;
class CardSlot;
class Horizontal;
class CountTime;
class FinishAndWin;
class ScoreController;
class HintDisplay;
class TablePresenter;
class Target;

using CardList = std::vector<Card*>;

// The table: the thirteen piles of one Klondike deal, the deal itself, the refresh that ends every
// move, the moves of dropped cards and runs, the stock and waste, the hint search that prepares tap
// moves and the hint button that shows them, the undo, the automatic finish and the win, the restart
// of the deal and the new deal, and the move counter.
class CardController : public engine::Component {
public:
    static inline engine::Ref<CardController> instance;
    // The reward fly and the ad front's rewarded video, wired by the scene builder. The fly credits
    // the wallet itself; the video's callback says whether its reward was earned.
    std::function<void(int32_t num, TYPE type, engine::Vec3 startWorldPos)> FlyIconHook;
    std::function<void(std::function<void(bool earned)> cb)> ShowRewardedAdHook;

    // Scene references.
    engine::Prefab cardTemplate;
    engine::Transform* CardsPos = nullptr;
    engine::Transform* CardsPos1 = nullptr;
    engine::Transform* CardsPos2 = nullptr;
    engine::Transform* CardsPos3 = nullptr;
    std::array<Horizontal*, 7> hori {};
    std::array<Target*, 4> tar {};
    engine::Transform* moveCardToHorizontal = nullptr;
    engine::Button* btn_NextCard = nullptr;
    engine::Button* btn_Hint = nullptr;
    engine::Button* btn_Undo = nullptr;
    engine::Button* btn_AutoComplete = nullptr;
    engine::Text* moves = nullptr;
    // Panels of the table: the full-screen touch blocker of the finish, the hint and finish questions,
    // the win panel and the celebration.
    engine::GameObject* PanelLock = nullptr;
    engine::GameObject* PanelAskHint = nullptr;
    engine::GameObject* PanelAutoComplete = nullptr;
    engine::GameObject* PanelWin = nullptr;
    engine::GameObject* flycard_win = nullptr;
    // The switchboard's victory and settings panels, shown (true) or hidden (false); filled by the scene,
    // because the switchboard is built after the table.
    std::function<void(bool shown)> PanelVictory;
    std::function<void(bool shown)> PanelSetting;
    // The registry's default back and special back, and the stock button's recycle image.
    std::shared_ptr<engine::Sprite> BackOfCard;
    std::shared_ptr<engine::Sprite> SpecialCard;
    std::shared_ptr<engine::Sprite> backCard_replay;

    // The piles as the cards on screen show them, bottom first: filled from the model after every
    // change to it, never changed on their own.
    CardList cards;
    CardList Nextcards;
    std::array<CardList, TableModel::kColumns> horizontal;
    std::array<CardList, TableModel::kFoundations> target;
    // Every card of the deal, in the order of the deal.
    CardList FirstList;
    CardList SpecialList;

    int rSpecial = -1;
    float minusHeight = 0.38f;
    float backHeight = 0.1f;
    static constexpr float kTopRowLocalHeight = 550;
    static constexpr float kDragDepth = 90;
    static constexpr float kCardScale = 0.65f;

    // A card's move, a button, the deal, the long finish and the win.
    std::shared_ptr<engine::AudioClip> Sound1;
    std::shared_ptr<engine::AudioClip> Sound2;
    std::shared_ptr<engine::AudioClip> Sound3;
    std::shared_ptr<engine::AudioClip> Sound3_Long;
    std::shared_ptr<engine::AudioClip> Sound_win;

    // Touch lock and the dragged run.
    bool isTouchCardDown = false;
    bool isTouchCardUp = false;
    bool isclicked = false;
    int colIsChoose = 0;
    Card* theObjectChoose = nullptr;
    int target_col = 0;

    bool isLock_btn_NextCard = false;

    int countMoves = 0;
    int countTimeShowHint = 3;
    bool isAllowShowHint = false;
    bool hasChangeMove = false;

    // The recorded steps, the most recent last.
    std::vector<undoMove> listUndoInfo;

    // The game itself: what every pile holds and which faces are up.
    [[nodiscard]] const TableModel& Model() const { return model; }
    // Lays the table out as that position, as a player would find it; for tests and tools.
    void LayOut(const TableModel& position);
    // The card object showing that card of the model.
    [[nodiscard]] Card* ViewOf(const CardFace& face) const;
    [[nodiscard]] std::optional<CardPlace> PlaceOf(const Card& card) const;
    // Where the index-th card of the pile rests: a column fans down from its slot, closer under a
    // face-down card; the foundations and the stock stack on their place; the waste fans out its top three.
    [[nodiscard]] engine::Vec3 RestOf(PileRef pile, size_t index) const;
    // The tap moves the last hint search prepared.
    [[nodiscard]] const Hints& PreparedHints() const { return hints; }
    [[nodiscard]] std::optional<PileRef> HintFor(const Card& card) const;
    // Where a tap on the card sends it, with the point it would rest on and the collider it aims at.
    struct PreparedDrop {
        PileRef pile;
        engine::Vec3 rest;
        engine::Collider2D* body = nullptr;
    };
    [[nodiscard]] std::optional<PreparedDrop> PreparedDropFor(const Card& card) const;
    // Whether the card is the top of the waste, a column or a foundation: the cards a touch may play.
    [[nodiscard]] bool IsFree(const Card& card) const;
    [[nodiscard]] bool IsFaceUp(const Card& card) const;

    // Column n (1 to 7) and foundation n (1 to 4), as the game numbers them.
    [[nodiscard]] CardList& horizontalN(int n) { return horizontal.at(static_cast<size_t>(n - 1)); }
    [[nodiscard]] CardList& targetN(int n) { return target.at(static_cast<size_t>(n - 1)); }

    // The deal.
    void PlayCards();
    void CreateCard(int i, int j);
    void randomCards();
    void InitHorizontal();
    void MoveCardToHorizontal();
    // Shows every pile as the model holds it: faces, locks, the slots' locks and the waste's fan.
    void UncheckIsLock();

    // The pile a card lies in, as the model holds it.
    [[nodiscard]] std::optional<PileRef> PileOf(const Card& card) const;
    [[nodiscard]] CardList& ListOf(PileRef pile);
    [[nodiscard]] const CardList& ListOf(PileRef pile) const;
    // Whether the card, or the run it heads, may be moved onto the pile: one that takes it, other than
    // its own. An ace carried between two empty foundations would change nothing, so it is no move.
    [[nodiscard]] bool CanMoveTo(const Card& card, PileRef pile) const;
    // Plays the card onto a column or a foundation when the rules let it, records the step and scores it.
    void MoveTo(PileRef pile, Card* o);

    // Drops.
    void addToHorizontal1(Card* o) { MoveTo({ PileKind::Column, 1 }, o); }
    void addToHorizontal2(Card* o) { MoveTo({ PileKind::Column, 2 }, o); }
    void addToHorizontal3(Card* o) { MoveTo({ PileKind::Column, 3 }, o); }
    void addToHorizontal4(Card* o) { MoveTo({ PileKind::Column, 4 }, o); }
    void addToHorizontal5(Card* o) { MoveTo({ PileKind::Column, 5 }, o); }
    void addToHorizontal6(Card* o) { MoveTo({ PileKind::Column, 6 }, o); }
    void addToHorizontal7(Card* o) { MoveTo({ PileKind::Column, 7 }, o); }
    void addToTarget1(Card* o) { MoveTo({ PileKind::Foundation, 1 }, o); }
    void addToTarget2(Card* o) { MoveTo({ PileKind::Foundation, 2 }, o); }
    void addToTarget3(Card* o) { MoveTo({ PileKind::Foundation, 3 }, o); }
    void addToTarget4(Card* o) { MoveTo({ PileKind::Foundation, 4 }, o); }
    void SwitchCanvasGroupCard();
    void SwitchCanvas(CardList& list);
    void GroupCardMove();
    void moveCardWithMousePos(CardList& list);
    void AddGroupCardToHorizontal();
    void MoveGroupCardBackToTempPos_IEnumerator();
    void moveCardBack(CardList& list);
    void SwitchLayerAfterMove(Card* o, float time);
    // What follows every release of a card, handled or not.
    void AfterRelease(const Card& card);

    // Stock and waste.
    void NextCard_function();
    void AddCardToListNextCard(Card* o);
    void SortListNextCard();
    void RestartCard();
    void ReAddListNextCardBackTocards();
    void CheckShow_btn_NextCard();
    [[nodiscard]] engine::Vec3 StockPosition() const;
    void SetStockImage(const std::shared_ptr<engine::Sprite>& sprite);
    [[nodiscard]] engine::Image* StockImage() const;

    // Hints: the search that prepares the tap moves.
    void HintFunction();
    void StopHint();

    // The hint button and its display, played by the display the scene builder hands in.
    HintDisplay* display = nullptr;
    void PointHint();
    void ShowPointHint();
    void PointHintMini();
    void MoveHint(Card* o, PileRef to);
    void MoveGroupCardHint(Card* o, PileRef to);
    void moveGroupCard(CardList& _list, Card* o, PileRef to);
    void moveGroupCardBack(CardList& _list, Card* o);
    void ShowAdsHint_Ans_Yes();
    void ShowAdsHint_Ans_No();
    void SetBtnInteractable(bool isOn);
    // Asks for a rewarded video: onEarned runs when it was earned, otherwise the buttons come back.
    void PlayAfterVideo(void (CardController::*onEarned)());
    // A rewarded video through the scene's ad front; without one the video counts as not earned.
    void ShowRewardedAd(std::function<void(bool earned)> cb);
    [[nodiscard]] bool IsShowingHint() const;

    // Undo records and the undo button.
    void addToUndoArray(const undoMove& record);
    void undo_function();
    void ShowUndoMove();
    void reduceUndo();
    // Whether the most recent step is one the undo sequence knows how to take back.
    [[nodiscard]] bool CanTakeBackLastStep() const;

    // The game's clock and its best results, handed in by the scene builder.
    CountTime* clock = nullptr;
    ScoreController* score = nullptr;
    // The cards on screen, laid out and animated by the presenter the scene builder hands in.
    TablePresenter* presenter = nullptr;

    // The automatic finish and the win, played by the finish the scene builder hands in.
    FinishAndWin* finisher = nullptr;
    void OnAutoCompleteBtn();
    void ShowOnAutoCompleteBtn();
    void Ans_yes();
    void Ans_no();
    void moveCardAutoComplete();
    static void BubbleSort(CardList& a);
    void TurnWin();
    void CheckWin();
    void win();
    void flycard();
    [[nodiscard]] bool IsFinishing() const;
    // From the start of a finish or a win to the next deal or restart: the piles belong to the win.
    [[nodiscard]] bool IsEndingGame() const;

    // Restart and new deal.
    void f_RestartThisDeal();
    void newdeal();
    void f_PausePanel_NewDeal() { newdeal(); }
    void WinPanel_NewGame_function() { newdeal(); }
    void f_PausePanel_Show();
    void f_PausePanel_Cancel();

    // Counters.
    void AddMove();

    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class FinishAndWin;
    friend class TablePresenter;
    friend class HintDisplay;
    engine::Routine PlayCardsOnceProved();
    engine::Routine RestartCardRoutine();
    engine::Routine GroupSettleRoutine();
    engine::Routine ShowUndoMoveRoutine();
    void TakeBackLastStep();
    // Empties every pile and the undo record; the deal and the restart refill them.
    void ClearTable();
    void StopTableSequences();
    [[nodiscard]] Horizontal* HoriSlot(int n) const { return hori.at(static_cast<size_t>(n - 1)); }
    [[nodiscard]] Target* TarSlot(int n) const { return tar.at(static_cast<size_t>(n - 1)); }

    engine::RoutineHandle undoRoutine;
    TableModel model;
    Hints hints;
    [[nodiscard]] int IndexIn(const CardList& list, const Card* card) const;
};
