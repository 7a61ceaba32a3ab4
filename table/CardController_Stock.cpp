/*
 * Draws cards from the stock to the waste and, once the stock is empty, turns the waste back into
 * a stock. Each step is recorded for undo, then changed in the model, then shown by presenter,
 * which must be set because it is used unchecked.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/TablePresenter.h"

#include <algorithm>

engine::Vec3 CardController::StockPosition() const
{
    return presenter->StockPosition();
}

engine::Image* CardController::StockImage() const
{
    return presenter->StockImage();
}

void CardController::SetStockImage(const std::shared_ptr<engine::Sprite>& sprite)
{
    presenter->SetStockImage(sprite);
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
        // The count is taken now, while the waste still holds its cards; a recycle of 24 cards
        // records 24.
        addToUndoArray({ UndoKind::Recycle, PileRef { PileKind::Waste, 0 }, PileRef { PileKind::Stock, 0 },
            Nextcards.size() });
        // Locks the button until RestartCardRoutine ends, so no tap can draw or recycle again in
        // between.
        isLock_btn_NextCard = true;
        RestartCard();
    }
    HintFunction();
    // True after the last draw and also during a recycle, whose cards return only after a short
    // wait; the routine then puts the card back picture up again.
    if (cards.empty())
        SetStockImage(backCard_replay);
}

void CardController::AddCardToListNextCard(Card* o)
{
    o->site = CardSite::Waste;
    engine::Log::Debug("-step------- 添加到废牌区-----------");
    std::optional<CardPlace> place = PlaceOf(*o);
    // Only the front card of the stock can be drawn, as DrawOne is not told which card is meant.
    if (!place || place->pile.kind != PileKind::Stock || place->index != 0)
        return;
    presenter->RememberStockOrder(*o);
    model.DrawOne();
    presenter->ShowPiles();
}

void CardController::SortListNextCard()
{
    presenter->FanWaste();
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
    presenter->ShowRecycled();
    co_await engine::WaitForSeconds(0.01);
    isLock_btn_NextCard = false;
    SetStockImage(BackOfCard);
}

void CardController::ReAddListNextCardBackTocards()
{
    model.Recycle();
    presenter->ShowPiles();
}

void CardController::CheckShow_btn_NextCard()
{
    presenter->ShowStockButton();
}
