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
        addToUndoArray(
            first, StockPosition(), first->Order(), UndoKind::Draw, PileRef { PileKind::Waste, 0 });
        AddCardToListNextCard(first);
        SortListNextCard();
        AddMove();
    } else if (!Nextcards.empty()) {
        Card* bottom = Nextcards.front();
        addToUndoArray(
            bottom, StockPosition(), bottom->Order(), UndoKind::Recycle, PileRef { PileKind::Stock, 0 });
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
    Nextcards.push_back(o);
    cards.erase(std::remove(cards.begin(), cards.end(), o), cards.end());
}

void CardController::SortListNextCard()
{
    size_t n = Nextcards.size();
    auto place = [](Card* card, engine::Transform* slot, bool top) {
        engine::Vec3 p = slot ? slot->Position() : engine::Vec3 {};
        card->temp_Pos = p;
        card->Glide(p, 0.29f);
        card->isLock = !top;
        card->isBack = !top;
    };
    for (size_t i = 0; i < n; ++i) {
        size_t fromTop = n - 1 - i;
        if (fromTop == 0)
            place(Nextcards[i], CardsPos1, true);
        else if (fromTop == 1)
            place(Nextcards[i], CardsPos2, false);
        else
            place(Nextcards[i], CardsPos3, false);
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
        card->temp_Pos = StockPosition();
        card->Glide(card->temp_Pos, 0.3f);
    }
    co_await engine::WaitForSeconds(0.01);
    isLock_btn_NextCard = false;
    SetStockImage(BackOfCard);
}

void CardController::ReAddListNextCardBackTocards()
{
    // The waste goes back bottom first, so every pass deals the stock in the same order.
    cards.insert(cards.end(), Nextcards.begin(), Nextcards.end());
    Nextcards.clear();
}

void CardController::CheckShow_btn_NextCard()
{
    if (btn_NextCard)
        btn_NextCard->gameObject().SetActive(!cards.empty() || !Nextcards.empty());
}
