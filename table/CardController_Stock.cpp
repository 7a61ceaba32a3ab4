#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "table/Card.h"
#include "table/CardController.h"

#include <algorithm>

engine::Vec3 CardController::StockPosition() const
{
    return btn_NextCard ? btn_NextCard->transform().Position() : engine::Vec3 {};
}

engine::Image* CardController::StockImage() const
{
    return btn_NextCard ? btn_NextCard->gameObject().GetComponent<engine::Image>() : nullptr;
}

void CardController::SetStockImage(const std::shared_ptr<engine::Sprite>& sprite)
{
    if (engine::Image* stock = StockImage())
        stock->sprite = sprite;
}

void CardController::NextCard_function()
{
    if (isLock_btn_NextCard || isTouchCardDown)
        return;
    if (!cards.empty()) {
        Card* first = cards.front();
        addToUndoArray({ UndoKind::Draw, PileRef { PileKind::Stock, 0 }, PileRef { PileKind::Waste, 0 } });
        AddCardToListNextCard(first);
        SortListNextCard();
        AddMove();
    } else if (!Nextcards.empty()) {
        addToUndoArray({ UndoKind::Recycle, PileRef { PileKind::Waste, 0 }, PileRef { PileKind::Stock, 0 },
            Nextcards.size() });
        isLock_btn_NextCard = true;
        RestartCard();
    }
    HintFunction();
    if (cards.empty())
        SetStockImage(backCard_replay);
}

void CardController::AddCardToListNextCard(Card* o)
{
    o->site = CardSite::Waste;
    engine::Log::Debug("-step------- 添加到废牌区-----------");
    std::optional<CardPlace> place = PlaceOf(*o);
    if (!place || place->pile.kind != PileKind::Stock || place->index != 0)
        return;
    stockOrder[static_cast<size_t>((o->material - 1) * TableModel::kRanks + o->number - 1)] = o->Order();
    model.DrawOne();
    ShowPiles();
}

void CardController::SortListNextCard()
{
    size_t n = Nextcards.size();
    for (size_t i = 0; i < n; ++i) {
        Card* card = Nextcards[i];
        bool top = i + 1 == n;
        engine::Vec3 p = RestOf({ PileKind::Waste, 0 }, i);
        card->temp_Pos = p;
        card->Glide(p, 0.29f);
        // Only the top card of the waste is played; the fan shows the two below it.
        card->isLock = !top;
        card->isBack = !top;
    }
    for (size_t i = 0; i < n; ++i)
        Nextcards[i]->SetOrder(static_cast<int>(i) + 1);
}

void CardController::RestartCard()
{
    StartCoroutine(RestartCardRoutine());
}

engine::Routine CardController::RestartCardRoutine()
{
    engine::Log::Debug("-step------- 添加回到牌堆-----------");
    isLock_btn_NextCard = true;
    co_await engine::WaitForSeconds(0.01);
    ReAddListNextCardBackTocards();
    for (Card* card : cards) {
        card->temp_Pos = RestOf({ PileKind::Stock, 0 }, 0);
        card->Glide(card->temp_Pos, 0.3f);
    }
    co_await engine::WaitForSeconds(0.01);
    isLock_btn_NextCard = false;
    SetStockImage(BackOfCard);
}

void CardController::ReAddListNextCardBackTocards()
{
    model.Recycle();
    ShowPiles();
}

void CardController::CheckShow_btn_NextCard()
{
    if (btn_NextCard)
        btn_NextCard->gameObject().SetActive(!cards.empty() || !Nextcards.empty());
}
