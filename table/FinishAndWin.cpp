/*
 * Runs the end of a game. The finish coroutine sorts the deck by rank, sends the cards home one
 * after another in the model while their pictures fly, and then passes through TurnWinRoutine to
 * win(). CheckWin reaches the same win() when all the foundations are full. From there winRoutine
 * stops the clock, stores the results, swaps the cards for the celebration and opens the victory
 * panel. hasWon lets that happen once until Stop clears it.
 */
#include "table/FinishAndWin.h"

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
#include "table/TablePresenter.h"
#include "table/TableRules.h"
#include "table/Target.h"

#include <algorithm>

namespace {

constexpr float kFlightTime = 0.3f;
// A card leaves every 0.05 s and flies for 0.3 s, so about six are in the air at once. A deck of
// 52 takes about 2.6 s to set off, plus 0.05 s for each ace sent ahead.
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

void FinishAndWin::OnAutoCompleteBtn()
{
    if (IsEndingGame())
        return;
    // A non-zero value skips the ad and goes straight to the finish.
    if (SaveManager::GetAutoComplete() != 0) {
        ShowOnAutoCompleteBtn();
        return;
    }
    // The callback may run after this component is gone, so it holds a Ref and checks it. It also
    // asks IsEndingGame again, since a finish or win may have begun while the ad played.
    engine::Ref<FinishAndWin> self(this);
    table->ShowRewardedAd([self](bool earned) {
        FinishAndWin* finish = self.get();
        if (finish && earned && !finish->IsEndingGame())
            finish->ShowOnAutoCompleteBtn();
    });
}

void FinishAndWin::ShowOnAutoCompleteBtn()
{
    SaveManager::GetAutoComplete(1);
    for (auto& column : table->horizontal)
        for (Card* card : column)
            card->LoadImage();
    moveCardAutoComplete();
}

void FinishAndWin::Ans_yes()
{
    moveCardAutoComplete();
}

void FinishAndWin::Ans_no()
{
    if (table->PanelAutoComplete)
        table->PanelAutoComplete->SetActive(false);
}

void FinishAndWin::moveCardAutoComplete()
{
    if (IsFinishing())
        return;
    table->StopHint();
    finishRoutine = StartCoroutine(moveCardAutoCompleteRoutine());
}

// Sorts by rank, lowest first. Only a strictly lower right-hand card is swapped, so equal ranks
// keep their order. After pass p the last p cards are in place: 3, 1, 2 becomes 1, 2, 3 in the
// first pass. Lists of no or one card are left alone.
void FinishAndWin::BubbleSort(CardList& a)
{
    for (size_t p = 1; p < a.size(); ++p)
        for (size_t j = 0; j + p < a.size(); ++j)
            if (a[j + 1]->number < a[j]->number)
                std::swap(a[j], a[j + 1]);
}

engine::Routine FinishAndWin::moveCardAutoCompleteRoutine()
{
    // The lock panel stays up through the whole cascade; flycard() takes it down at the win.
    if (table->PanelLock)
        table->PanelLock->SetActive(true);
    // An undo already paid for takes its step back first; the finish then starts from that position.
    if (table->undoRoutine.IsRunning())
        co_await table->undoRoutine;
    if (table->PanelAutoComplete)
        table->PanelAutoComplete->SetActive(false);
    if (table->btn_NextCard)
        table->btn_NextCard->gameObject().SetActive(false);
    // Every card is on its way to a foundation; the label catches up when the last one is sent.
    table->countMoves += static_cast<int>(TableModel::kDeckSize);
    // Sorting works on a copy, so the table's FirstList keeps its own order.
    CardList deck = table->FirstList;
    BubbleSort(deck);
    std::vector<CardFace> faces;
    faces.reserve(deck.size());
    for (const Card* card : deck) {
        // The face-up state has to be read before GatherForFinish changes the model. A card
        // without a place counts as face down.
        std::optional<CardPlace> place = table->PlaceOf(*card);
        faces.push_back({ card->number, card->material,
            place && table->model.At(place->pile).cards[place->index].faceUp });
    }
    // From here on deck[d] and faces[d] are the same card, and SendHome is given that same d, so
    // neither list may be reordered until the cascade ends.
    table->model.GatherForFinish(faces);
    table->presenter->ShowPiles();
    table->PlaySound(table->Sound3_Long);

    // The finish plays the sorted deck onto the foundations: the aces not yet there first, each to the
    // first empty foundation, then every card in rank order onto the foundation of its suit.
    std::array<CardPile, TableModel::kFoundations> finish;
    // These local piles start with at most the bottom card of each foundation. CanPlace is asked
    // about them, not about the model, and they grow as cards are sent.
    for (size_t k = 0; k < finish.size(); ++k) {
        finish[k].kind = PileKind::Foundation;
        const std::vector<CardFace>& home
            = table->model.At({ PileKind::Foundation, static_cast<int>(k) + 1 }).cards;
        if (!home.empty())
            finish[k].cards.push_back(home.front());
    }
    for (size_t d = 0; d < deck.size(); ++d) {
        Card* card = deck[d];
        if (card->number != table_rules::kAce)
            continue;
        bool onFoundation = std::any_of(table->target.begin(), table->target.end(),
            [card](const CardList& pile) { return std::find(pile.begin(), pile.end(), card) != pile.end(); });
        // An ace already on a foundation keeps its place and flies in the second loop instead.
        if (onFoundation)
            continue;
        const CardFace ace[] = { faces[d] };
        for (int k = 1; k <= TableModel::kFoundations; ++k) {
            if (!CanPlace(ace, finish[static_cast<size_t>(k - 1)]))
                continue;
            table->model.SendHome(d, k);
            table->presenter->ShowPiles();
            finish[static_cast<size_t>(k - 1)].cards.push_back(ace[0]);
            ShowFaceUp(*card);
            if (Target* slot = table->TarSlot(k))
                FlyHome(*card, slot->transform().Position());
            card->SetLayer(kFlightLayer);
            card->SetOrder(1);
            co_await engine::WaitForSeconds(kFlightStep);
            // Stopping at the first pile that accepts keeps one ace from claiming a second empty
            // foundation.
            break;
        }
    }

    for (size_t d = 0; d < deck.size(); ++d) {
        Card* card = deck[d];
        const CardFace moving[] = { faces[d] };
        for (int k = 1; k <= TableModel::kFoundations; ++k) {
            CardPile& pile = finish[static_cast<size_t>(k - 1)];
            // An ace already lies at the foot of its own foundation and flies there again.
            bool base = card->number == table_rules::kAce && !table->targetN(k).empty()
                && table->targetN(k).front() == card;
            if (!base && !CanPlace(moving, pile))
                continue;
            // The ace entered its local pile in the seeding or the first loop, so pushing it again
            // would put it there twice.
            if (!base)
                pile.cards.push_back(moving[0]);
            table->model.SendHome(d, std::nullopt);
            ShowFaceUp(*card);
            if (Target* slot = table->TarSlot(k))
                FlyHome(*card, slot->transform().Position());
            card->SetLayer(kFlightLayer);
            // The order grows with the rank, a queen getting 12 and a king 13, where the first
            // loop gives every ace 1.
            card->SetOrder(card->number);
            co_await engine::WaitForSeconds(kFlightStep);
            break;
        }
    }
    co_await engine::WaitForSeconds(0.08);
    table->AddMove();
    TurnWin();
}

void FinishAndWin::TurnWin()
{
    // Called while the finish coroutine is still running, so winSequence has started before that
    // one ends and IsEndingGame never drops to false in between.
    winSequence = StartCoroutine(TurnWinRoutine());
}

engine::Routine FinishAndWin::TurnWinRoutine()
{
    if (table->PanelAutoComplete)
        table->PanelAutoComplete->SetActive(false);
    co_await engine::WaitForSeconds(0.6);
    win();
}

void FinishAndWin::CheckWin()
{
    if (hasWon)
        return;
    // One foundation short of a full suit is enough to leave without a win.
    for (int n = 1; n <= TableModel::kFoundations; ++n)
        if (table->model.At({ PileKind::Foundation, n }).cards.size()
            != static_cast<size_t>(TableModel::kRanks))
            return;
    win();
}

void FinishAndWin::Stop()
{
    // Clearing hasWon matters as much as ending the coroutines: left set, it would make CheckWin
    // and win() return at once in the next game.
    StopAllCoroutines();
    hasWon = false;
}

void FinishAndWin::win()
{
    if (hasWon)
        return;
    hasWon = true;
    winSequence = StartCoroutine(winRoutine());
}

engine::Routine FinishAndWin::winRoutine()
{
    engine::Log::Debug("------win------1");
    // With isWin set, CountTime adds no more time, so the game time stands still through the
    // celebration and the panel.
    if (CountTime* clock = table->clock)
        clock->isWin = true;
    engine::Log::Debug("------win------2");
    table->PlaySound(table->Sound_win);
    engine::Log::Debug("------win------3");
    ScoreController* score = table->score;
    // Only a lower count replaces the stored one: 110 moves replace 120, while a tie changes
    // nothing.
    if (score && table->countMoves < score->GetMovesFromDevice())
        score->SetMovesToDevice(table->countMoves);
    engine::Log::Debug("------win------4");
    if (score)
        score->CheckBestTime();
    engine::Log::Debug("------win------5");
    flycard();
    engine::Log::Debug("------win------6");
    // The panel does not wait for the celebration to end: with its images leaving 0.15 s apart,
    // about seven of the 28 have set off by then.
    co_await engine::WaitForSeconds(1);
    engine::Log::Debug("------win------7");
    if (table->PanelVictory)
        table->PanelVictory(true);
    else
        engine::Log::Warn("The table has no victory panel to show");
    engine::Log::Debug("------win------8");
    DataManager::Instance().AddEverydayTask();
    engine::Log::Debug("------win------9");
}

void FinishAndWin::flycard()
{
    for (Card* card : table->FirstList) {
        card->FinishSettle();
        card->gameObject().SetActive(false);
    }
    if (table->PanelLock)
        table->PanelLock->SetActive(false);
    if (table->flycard_win) {
        // The suits must be set before the object is shown, because showing it starts Celebrate,
        // which reads them.
        if (auto* celebration = table->flycard_win->GetComponent<FlyCard>())
            for (size_t k = 0; k < table->target.size(); ++k)
                celebration->suits[k] = table->target[k].empty() ? 0 : table->target[k].front()->material;
        // Shown afresh, so the celebration plays again after a restart.
        table->flycard_win->SetActive(false);
        table->flycard_win->SetActive(true);
    }
}
