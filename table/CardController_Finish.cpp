/*
 * Finishes a game without the player and runs the win that follows. One coroutine sorts the deck
 * by rank, gives the model the cards, and sends them home one after another while each flies to
 * its foundation. Its end leads through TurnWin to win, while CheckWin reaches win directly once
 * the foundations are full. hasWon lets the win sequence start only once, whichever path comes
 * first.
 */
#include "data/DataManager.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/CountTime.h"
#include "table/FlyCard.h"
#include "table/ScoreController.h"
#include "table/TableRules.h"
#include "table/Target.h"

#include <algorithm>

namespace {

// A card sets off every 0.05 s and flies for 0.3 s, so about six are in the air at a time.
constexpr float kFlightTime = 0.3f;
constexpr double kFlightStep = 0.05;
// Flying cards pass over the cards still resting in the columns.
constexpr const char* kFlightLayer = "Pick";

// Each card sets off at full speed and settles softly onto its foundation, so the stream of cards
// reads as one cascade rather than a swarm.
void FlyHome(Card& card, engine::Vec3 foundation)
{
    card.Glide(foundation, kFlightTime).SetEase(engine::Ease::OutCubic);
}

void ShowFaceUp(Card& card)
{
    if (!card.isBack)
        return;
    card.isBack = false;
    card.LoadImage();
}

} // namespace

void CardController::OnAutoCompleteBtn()
{
    if (IsEndingGame())
        return;
    // A nonzero saved value starts the finish at once; otherwise the rewarded ad has to be earned
    // first.
    if (SaveManager::GetAutoComplete() != 0) {
        ShowOnAutoCompleteBtn();
        return;
    }
    // The ad answers later, when the table may be gone or the game already ending, so the callback
    // tests both again before it starts anything.
    engine::Ref<CardController> self(this);
    ShowRewardedAd([self](bool earned) {
        CardController* table = self.get();
        if (table && earned && !table->IsEndingGame())
            table->ShowOnAutoCompleteBtn();
    });
}

void CardController::ShowOnAutoCompleteBtn()
{
    SaveManager::GetAutoComplete(1);
    for (auto& column : horizontal)
        for (Card* card : column)
            card->LoadImage();
    moveCardAutoComplete();
}

void CardController::Ans_yes()
{
    moveCardAutoComplete();
}

void CardController::Ans_no()
{
    if (PanelAutoComplete)
        PanelAutoComplete->SetActive(false);
}

void CardController::moveCardAutoComplete()
{
    // A second routine would send the same deck home again, so a request during the finish does
    // nothing.
    if (IsFinishing())
        return;
    StopHint();
    finishRoutine = StartCoroutine(moveCardAutoCompleteRoutine());
}

void CardController::BubbleSort(CardList& a)
{
    // After pass p the p highest ranks are settled at the end, so the inner loop stops p short.
    // Ranks 3, 1, 2 become 1, 2, 3 in pass one, and pass two compares only the first pair. The
    // strict comparison leaves equal ranks in their incoming order, and lists of zero or one card
    // skip the loop.
    for (size_t p = 1; p < a.size(); ++p)
        for (size_t j = 0; j + p < a.size(); ++j)
            if (a[j + 1]->number < a[j]->number)
                std::swap(a[j], a[j + 1]);
}

engine::Routine CardController::moveCardAutoCompleteRoutine()
{
    // Stays on through the whole finish; flycard switches it off after the win.
    if (PanelLock)
        PanelLock->SetActive(true);
    // An undo already paid for takes its step back first; the finish then starts from that position.
    if (undoRoutine.IsRunning())
        co_await undoRoutine;
    if (PanelAutoComplete)
        PanelAutoComplete->SetActive(false);
    if (btn_NextCard)
        btn_NextCard->gameObject().SetActive(false);
    // Every card is on its way to a foundation; the label catches up when the last one is sent.
    countMoves += static_cast<int>(TableModel::kDeckSize);
    // A copy is sorted, because FirstList must keep the order of the deal for a restart.
    CardList deck = FirstList;
    BubbleSort(deck);
    // faces[d] describes deck[d], and SendHome below is given the same d, so neither list may be
    // reordered or filtered from here on. A card without a place on the table counts as face down.
    std::vector<CardFace> faces;
    faces.reserve(deck.size());
    for (const Card* card : deck) {
        std::optional<CardPlace> place = PlaceOf(*card);
        faces.push_back(
            { card->number, card->material, place && model.At(place->pile).cards[place->index].faceUp });
    }
    model.GatherForFinish(faces);
    ShowPiles();
    PlaySound(Sound3_Long);

    // The finish plays the sorted deck onto the foundations: the aces not yet there first, each to the
    // first empty foundation, then every card in rank order onto the foundation of its suit.
    std::array<CardPile, TableModel::kFoundations> finish;
    // These scratch piles, not the model, decide where each card goes. Only the bottom card of a
    // foundation is copied, so each starts with at most one card. Piles are numbered from 1 and
    // the array from 0, hence the shifts by one.
    for (size_t k = 0; k < finish.size(); ++k) {
        finish[k].kind = PileKind::Foundation;
        const std::vector<CardFace>& home = model.At({ PileKind::Foundation, static_cast<int>(k) + 1 }).cards;
        if (!home.empty())
            finish[k].cards.push_back(home.front());
    }
    for (size_t d = 0; d < deck.size(); ++d) {
        Card* card = deck[d];
        if (card->number != table_rules::kAce)
            continue;
        // Looks for this very card object in the foundation lists, so an ace already home is not
        // sent to a second foundation.
        bool onFoundation = std::any_of(target.begin(), target.end(),
            [card](const CardList& pile) { return std::find(pile.begin(), pile.end(), card) != pile.end(); });
        if (onFoundation)
            continue;
        const CardFace ace[] = { faces[d] };
        // With aces on foundations 1 and 3, the first missing ace goes to 2 and the next to 4. The
        // break keeps one ace from claiming several.
        for (int k = 1; k <= TableModel::kFoundations; ++k) {
            if (!CanPlace(ace, finish[static_cast<size_t>(k - 1)]))
                continue;
            model.SendHome(d, k);
            ShowPiles();
            finish[static_cast<size_t>(k - 1)].cards.push_back(ace[0]);
            ShowFaceUp(*card);
            // A missing slot costs only the flight; the model and the scratch pile have already
            // advanced.
            if (Target* slot = TarSlot(k))
                FlyHome(*card, slot->transform().Position());
            card->SetLayer(kFlightLayer);
            card->SetOrder(1);
            co_await engine::WaitForSeconds(kFlightStep);
            break;
        }
    }

    // Rank order means a card's predecessor is already on its scratch pile: the two goes onto its
    // ace, which then lets the three of that suit follow. A card no pile accepts is passed over
    // without a pause.
    for (size_t d = 0; d < deck.size(); ++d) {
        Card* card = deck[d];
        const CardFace moving[] = { faces[d] };
        for (int k = 1; k <= TableModel::kFoundations; ++k) {
            CardPile& pile = finish[static_cast<size_t>(k - 1)];
            // An ace already lies at the foot of its own foundation and flies there again.
            bool base
                = card->number == table_rules::kAce && !targetN(k).empty() && targetN(k).front() == card;
            if (!base && !CanPlace(moving, pile))
                continue;
            // The ace is already in the scratch pile from the steps above, so pushing it here
            // would count it twice.
            if (!base)
                pile.cards.push_back(moving[0]);
            model.SendHome(d, std::nullopt);
            ShowFaceUp(*card);
            if (Target* slot = TarSlot(k))
                FlyHome(*card, slot->transform().Position());
            card->SetLayer(kFlightLayer);
            // Rank as draw order puts a seven above the six it lands on.
            card->SetOrder(card->number);
            co_await engine::WaitForSeconds(kFlightStep);
            break;
        }
    }
    co_await engine::WaitForSeconds(0.08);
    AddMove();
    TurnWin();
}

void CardController::TurnWin()
{
    winSequence = StartCoroutine(TurnWinRoutine());
}

engine::Routine CardController::TurnWinRoutine()
{
    if (PanelAutoComplete)
        PanelAutoComplete->SetActive(false);
    // The last card left 0.05 + 0.08 s before this wait, so 0.73 s pass in all and its 0.3 s
    // flight is over before flycard hides the cards.
    co_await engine::WaitForSeconds(0.6);
    win();
}

void CardController::CheckWin()
{
    if (hasWon)
        return;
    // The first foundation short of a full suit ends the check.
    for (int n = 1; n <= TableModel::kFoundations; ++n)
        if (model.At({ PileKind::Foundation, n }).cards.size() != static_cast<size_t>(TableModel::kRanks))
            return;
    win();
}

void CardController::win()
{
    if (hasWon)
        return;
    // Set before the routine starts, so a second call is turned away even while the sequence is
    // still running.
    hasWon = true;
    winSequence = StartCoroutine(winRoutine());
}

engine::Routine CardController::winRoutine()
{
    engine::Log::Debug("------win------1");
    if (CountTime* clock = CountTime::instance.get())
        clock->isWin = true;
    engine::Log::Debug("------win------2");
    PlaySound(Sound_win);
    engine::Log::Debug("------win------3");
    ScoreController* score = ScoreController::instance.get();
    // Only a strictly lower count replaces the record: with 120 stored, 119 is written and 120 is
    // not. After an automatic finish the count includes the full deck size added there.
    if (score && countMoves < score->GetMovesFromDevice())
        score->SetMovesToDevice(countMoves);
    engine::Log::Debug("------win------4");
    if (score)
        score->CheckBestTime();
    engine::Log::Debug("------win------5");
    flycard();
    engine::Log::Debug("------win------6");
    // Gives the celebration a second to itself before the victory panel opens.
    co_await engine::WaitForSeconds(1);
    engine::Log::Debug("------win------7");
    if (PanelVictory)
        PanelVictory(true);
    else
        engine::Log::Warn("The table has no victory panel to show");
    engine::Log::Debug("------win------8");
    DataManager::Instance().AddEverydayTask();
    engine::Log::Debug("------win------9");
}

void CardController::flycard()
{
    // The cards are hidden rather than destroyed, since a restart deals the same objects again.
    for (Card* card : FirstList) {
        card->FinishSettle();
        card->gameObject().SetActive(false);
    }
    if (PanelLock)
        PanelLock->SetActive(false);
    // The celebration takes its suits from the bottom card of each foundation, with 0 for an empty
    // one, and needs them before it is shown.
    if (flycard_win) {
        if (auto* celebration = flycard_win->GetComponent<FlyCard>())
            for (size_t k = 0; k < target.size(); ++k)
                celebration->suits[k] = target[k].empty() ? 0 : target[k].front()->material;
        // Shown afresh, so the celebration plays again after a restart.
        flycard_win->SetActive(false);
        flycard_win->SetActive(true);
    }
}
