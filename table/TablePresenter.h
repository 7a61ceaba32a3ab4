#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "table/TableModel.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class Collider2D;
class Image;
struct Sprite;
} // namespace engine

class Card;
class CardController;

using CardList = std::vector<Card*>;

// The cards on screen as views of the table's model: it makes one card object per card, fills the
// table's view piles from the model, lays every card out where its pile puts it, shows faces and locks
// as the model says, and animates what the model decided: the deal, a played card, a run, the waste's
// fan and a step taken back. It decides nothing itself.
class TablePresenter : public engine::Component {
public:
    // The table it shows, handed in by the scene builder.
    CardController* table = nullptr;

    // Makes the card of suit index i and rank index j in the stock, and remembers which card it shows.
    void CreateCard(int i, int j);
    void ForgetCards() { views = {}; }
    [[nodiscard]] Card* ViewOf(const CardFace& face) const;
    // Fills the table's view piles from the model.
    void ShowPiles();
    // Where the index-th card of the pile rests: a column fans down from its slot, closer under a
    // face-down card; the foundations and the stock stack on their place; the waste fans out its top three.
    [[nodiscard]] engine::Vec3 RestOf(PileRef pile, size_t index) const;
    // The collider a drop onto the pile aims at: its top card's, or its empty slot's.
    [[nodiscard]] engine::Collider2D* BodyOf(PileRef pile) const;

    // The columns of a fresh deal: face-down cards show the back, one of them may hide the reward.
    void LayOutDeal();
    // Throws the dealt columns from the stock, one card every twentieth of a second.
    void ThrowDeal();
    // Faces, locks and slot locks of every pile as the model holds them, and the waste's fan.
    void ShowState();
    void ShowColumn(PileRef column);
    void FanWaste();
    // A card the model has just put on top of the pile, and a run of count cards.
    void ShowPlayed(Card& card, PileRef pile);
    void ShowRunPlayed(PileRef to, size_t count);
    // The stock's front card about to be drawn: the order it leaves with comes back with an undo.
    void RememberStockOrder(const Card& card);
    void ShowRecycled();
    // The cards of a step the model has just taken back fly home.
    void ShowTakenBack(const undoMove& step, const CardList& moving);
    // Every face-up card of the list glides home and then rests on the column layer.
    void SettleList(CardList& list);
    void SettleCard(Card* card, float time);

    [[nodiscard]] engine::Vec3 StockPosition() const;
    [[nodiscard]] engine::Image* StockImage() const;
    void SetStockImage(const std::shared_ptr<engine::Sprite>& sprite);
    void ShowStockButton();
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) const;

private:
    engine::Routine DealRoutine();
    engine::Routine SettleRoutine(Card* card, float time);
    [[nodiscard]] static size_t IndexOf(int number, int material);

    std::array<Card*, TableModel::kDeckSize> views {};
    // The sorting order each card had when it last left the stock, which an undone draw gives back.
    std::array<int, TableModel::kDeckSize> stockOrder {};
};
