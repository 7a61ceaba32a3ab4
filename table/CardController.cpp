/*
 * Builds a deal and keeps the card lists the rest of the table works with. Start clears the old
 * table, then deals at once or, when a proved deal is wanted but not ready, through a coroutine
 * that waits for one. PlayCards runs the steps in a fixed order, because each uses what the last
 * one left: cards are created, shuffled, dealt into the model, laid out and thrown, then searched
 * for hints. The model holds what lies where; the presenter is asked for views, resting points and
 * animation.
 */
#include "table/CardController.h"

#include "data/DataManager.h"
#include "data/SaveManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "table/Card.h"
#include "table/CountTime.h"
#include "table/Horizontal.h"
#include "table/TableLook.h"
#include "table/TableModel.h"
#include "table/TablePresenter.h"
#include "table/Target.h"
#include "table/WinnableDeals.h"

#include <algorithm>

void CardController::Awake()
{
    engine::Input::SetMultiTouchEnabled(false);
    rSpecial = -1;
}

void CardController::Start()
{
    engine::Time::SetTargetFrameRate(60);
    isTouchCardDown = false;
    isTouchCardUp = false;
    isclicked = false;
    minusHeight = 0.38f;
    countMoves = 0;
    countTimeShowHint = 3;
    if (!instance)
        instance = this;
    ClearTable();
    FirstList.clear();
    presenter->ForgetCards();
    WinnableDeals& deals = WinnableDeals::Of(engine::Engine::Current());
    deals.Prepare();
    if (deals.IsOn() && !deals.IsReady()) {
        StartCoroutine(PlayCardsOnceProved());
        return;
    }
    PlayCards();
}

engine::Routine CardController::PlayCardsOnceProved()
{
    // Deals in a row can use up the proved ones; the worker usually has the next within a moment, and
    // an empty table for that moment is better than a deal that is not what the switch promised.
    WinnableDeals& deals = WinnableDeals::Of(engine::Engine::Current());
    deals.waiting = true;
    double waited = 0;
    // Unscaled time keeps counting even at a time scale of zero, so the wait always has an end. If
    // the limit passes with nothing ready, the deal still goes ahead and randomCards shuffles
    // instead.
    while (!deals.IsReady() && waited < WinnableDeals::kWaitSeconds) {
        co_await engine::NextFrame();
        waited += engine::Time::UnscaledDeltaTime();
    }
    deals.waiting = false;
    PlayCards();
}

void CardController::OnDestroy()
{
    // Start registers only the first table, so another one being destroyed must leave that entry
    // alone.
    if (instance.get() == this)
        instance = nullptr;
}

void CardController::Update()
{
    GroupCardMove();
}

void CardController::PlayCards()
{
    for (int i = 0; i < TableModel::kSuits; ++i)
        for (int j = 0; j < TableModel::kRanks; ++j)
            CreateCard(i, j);
    randomCards();
    InitHorizontal();
    MoveCardToHorizontal();
    HintFunction();
    if (clock)
        clock->StartCounting();
    if (TableLook* look = TableLook::Current()) {
        look->SetUpDesk();
        look->SetUpCards();
    } else
        engine::Log::Warn("No card-back set-up in the scene; the table keeps its default look");
}

void CardController::CreateCard(int i, int j)
{
    presenter->CreateCard(i, j);
}

Card* CardController::ViewOf(const CardFace& face) const
{
    return presenter->ViewOf(face);
}

std::optional<CardPlace> CardController::PlaceOf(const Card& card) const
{
    return model.Locate(card.number, card.material);
}

engine::Vec3 CardController::RestOf(PileRef pile, size_t index) const
{
    return presenter->RestOf(pile, index);
}

void CardController::LayOut(const TableModel& position)
{
    model = position;
    model.TurnUpColumnTops();
    presenter->ShowPiles();
}

void CardController::randomCards()
{
    // The platform generator is never seeded by the game, so every deal differs.
    CardList created = cards;
    std::optional<std::vector<size_t>> proved
        = WinnableDeals::Of(engine::Engine::Current()).TakeProvedOrder();
    // An order of another length would index past the created cards or leave some out, so it is
    // passed over for a fresh shuffle.
    std::vector<size_t> order = proved && proved->size() == created.size()
        ? std::move(*proved)
        : TableModel::ShuffleOrder(created.size());
    // Each entry is an index into the cards as created: order 2, 0, 1 turns A, B, C into C, A, B.
    // Reading from the copy matters, since cards is overwritten on the way, and a proved order
    // means the same deal only while the creation order stays the same.
    for (size_t i = 0; i < order.size(); ++i)
        cards[i] = created[order[i]];
    for (size_t i = 0; i < cards.size(); ++i) {
        cards[i]->SetLayer("Card");
        cards[i]->SetOrder(static_cast<int>(i));
    }
    // Taken while cards still holds the whole deck; from the deal on, that list stands for the
    // stock alone.
    FirstList = cards;
}

void CardController::InitHorizontal()
{
    std::vector<CardFace> deck;
    deck.reserve(FirstList.size());
    for (const Card* card : FirstList)
        deck.push_back({ card->number, card->material, false });
    model.Deal(deck);
    presenter->LayOutDeal();
}

void CardController::MoveCardToHorizontal()
{
    presenter->ThrowDeal();
}

void CardController::UncheckIsLock()
{
    presenter->ShowState();
}

int CardController::IndexIn(const CardList& list, const Card* card) const
{
    auto it = std::find(list.begin(), list.end(), card);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void CardController::AddMove()
{
    PlaySound(Sound1);
    // Counts cards, not gestures: a dropped run of three calls this three times and adds 3.
    ++countMoves;
    if (moves)
        moves->SetText(std::to_string(countMoves));
}

void CardController::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) const
{
    presenter->PlaySound(clip);
}
