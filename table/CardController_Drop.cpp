#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/Horizontal.h"
#include "table/TableRules.h"
#include "table/Target.h"

#include <algorithm>

void CardController::MoveTo(PileRef pile, Card* o)
{
    bool foundation = pile.kind == PileKind::Foundation;
    if (foundation)
        engine::Log::Debug("-step-----添加--到目标区{}", pile.index);
    else
        engine::Log::Debug("-step-----添加--到临时区{}", pile.index);
    o->site = foundation ? CardSite::Target : CardSite::Horizontal;
    CardList& list = ListOf(pile);
    if (!list.empty())
        list.back()->isLock = true;
    else if (foundation) {
        if (Target* slot = TarSlot(pile.index))
            slot->isLock = true;
    } else if (Horizontal* slot = HoriSlot(pile.index))
        slot->isLock = true;
    removeFromCurrentList(o);
    list.push_back(o);
    o->currentLayer = "HAT";
    o->SetOrder(static_cast<int>(list.size()) - 1);
    UncheckIsLock();
    AddMove();
}

std::optional<PileRef> CardController::PileOf(const Card& card) const
{
    auto holds
        = [&card](const CardList& list) { return std::find(list.begin(), list.end(), &card) != list.end(); };
    if (holds(Nextcards))
        return PileRef { PileKind::Waste, 0 };
    for (int n = 1; n <= 7; ++n)
        if (holds(horizontal[static_cast<size_t>(n - 1)]))
            return PileRef { PileKind::Column, n };
    for (int n = 1; n <= 4; ++n)
        if (holds(target[static_cast<size_t>(n - 1)]))
            return PileRef { PileKind::Foundation, n };
    if (holds(cards))
        return PileRef { PileKind::Stock, 0 };
    return std::nullopt;
}

PileRef CardController::PileOfList(const CardList& list) const
{
    for (int n = 1; n <= 7; ++n)
        if (&list == &horizontal[static_cast<size_t>(n - 1)])
            return { PileKind::Column, n };
    for (int n = 1; n <= 4; ++n)
        if (&list == &target[static_cast<size_t>(n - 1)])
            return { PileKind::Foundation, n };
    return { &list == &Nextcards ? PileKind::Waste : PileKind::Stock, 0 };
}

CardList& CardController::ListOf(PileRef pile)
{
    return const_cast<CardList&>(static_cast<const CardController&>(*this).ListOf(pile));
}

const CardList& CardController::ListOf(PileRef pile) const
{
    switch (pile.kind) {
    case PileKind::Column:
        return horizontal.at(static_cast<size_t>(pile.index - 1));
    case PileKind::Foundation:
        return target.at(static_cast<size_t>(pile.index - 1));
    case PileKind::Waste:
        return Nextcards;
    case PileKind::Stock:
        break;
    }
    return cards;
}

bool CardController::CanPlaceOn(std::span<const CardFace> moving, PileRef pile) const
{
    bool numbered = pile.kind == PileKind::Column ? pile.index >= 1 && pile.index <= 7
        : pile.kind == PileKind::Foundation       ? pile.index >= 1 && pile.index <= 4
                                                  : true;
    if (!numbered)
        return false;
    const CardList& list = ListOf(pile);
    if (list.empty())
        return CanPlace(moving, pile.kind, {});
    const CardFace top[] = { list.back()->Face() };
    return CanPlace(moving, pile.kind, top);
}

bool CardController::CanMoveTo(const Card& card, PileRef pile) const
{
    std::optional<PileRef> own = PileOf(card);
    if (!own || *own == pile || (own->kind == PileKind::Foundation && pile.kind == PileKind::Foundation))
        return false;
    const CardFace head[] = { card.Face() };
    return CanPlaceOn(head, pile);
}

bool CardController::IsTargetTop(const Card& card) const
{
    return std::any_of(target.begin(), target.end(),
        [&](const CardList& list) { return !list.empty() && list.back() == &card; });
}

void CardController::SwitchCanvasGroupCard()
{
    if (colIsChoose >= 1 && colIsChoose <= 7)
        SwitchCanvas(horizontalN(colIsChoose));
}

void CardController::SwitchCanvas(CardList& list)
{
    int head = IndexIn(list, theObjectChoose);
    if (head < 0)
        return;
    for (size_t i = static_cast<size_t>(head); i < list.size(); ++i) {
        if (list[i]->isBack)
            continue;
        list[i]->EndFlight();
        list[i]->isclicked_Bygroup = true;
        list[i]->SetLayer("Pick");
    }
}

void CardController::GroupCardMove()
{
    if (!isclicked || colIsChoose < 1 || colIsChoose > 7)
        return;
    moveCardWithMousePos(horizontalN(colIsChoose));
}

void CardController::moveCardWithMousePos(CardList& list)
{
    int head = IndexIn(list, theObjectChoose);
    if (head < 0)
        return;
    engine::Vec3 pointer = engine::Camera::MainScreenToWorld(engine::Input::MousePosition());
    int a = 0;
    for (size_t i = static_cast<size_t>(head); i < list.size(); ++i) {
        if (list[i]->isBack)
            continue;
        list[i]->FollowTo({ pointer.x, pointer.y - minusHeight * static_cast<float>(a), kDragDepth });
        ++a;
    }
}

void CardController::AddGroupCardToHorizontal()
{
    engine::Log::Debug("-step-----添加--到临时区");
    if (colIsChoose < 1 || colIsChoose > 7 || !theObjectChoose)
        return;
    addToUndoArray(theObjectChoose, theObjectChoose->temp_Pos, theObjectChoose->Order(), UndoKind::Group,
        PileRef { PileKind::Column, target_col });
    CardList& source = horizontalN(colIsChoose);
    int i = IndexIn(source, theObjectChoose);
    if (i < 0)
        return;
    size_t count = source.size() - static_cast<size_t>(i);
    // Each call takes the card out of the source column, so the next card of the run moves up to i.
    for (size_t k = 0; k < count && static_cast<size_t>(i) < source.size(); ++k)
        addToHorizontal(source[static_cast<size_t>(i)]);
}

void CardController::addToHorizontal(Card* o)
{
    if (target_col < 1 || target_col > 7)
        return;
    addToHorizontalMini(horizontalN(target_col), hori[static_cast<size_t>(target_col - 1)], o, target_col);
    AddMove();
}

void CardController::addToHorizontalMini(CardList& list, Horizontal* slot, Card* o, int col)
{
    engine::Vec3 rest;
    if (!list.empty()) {
        list.back()->isLock = true;
        rest = list.back()->temp_Pos;
        rest.y -= minusHeight;
    } else {
        if (slot) {
            slot->isLock = true;
            rest = slot->temp_Pos;
        }
    }
    removeFromCurrentList(o);
    list.push_back(o);
    o->temp_Pos = rest;
    o->newPos = rest;
    o->col = col;
    o->newcol = col;
    o->SetOrder(static_cast<int>(list.size()) - 1);
    UncheckIsLock();
}

void CardController::MoveGroupCardBackToTempPos_IEnumerator()
{
    StartCoroutine(GroupSettleRoutine());
}

engine::Routine CardController::GroupSettleRoutine()
{
    if (colIsChoose >= 1 && colIsChoose <= 7)
        moveCardBack(horizontalN(colIsChoose));
    if (target_col >= 1 && target_col <= 7 && target_col != colIsChoose)
        moveCardBack(horizontalN(target_col));
    co_await engine::WaitForSeconds(0.26);
    isTouchCardDown = false;
    isTouchCardUp = false;
}

void CardController::moveCardBack(CardList& list)
{
    for (Card* card : list) {
        if (!card->isBack)
            SwitchLayerAfterMove(card, 0.2f);
    }
}

void CardController::SwitchLayerAfterMove(Card* o, float time)
{
    StartCoroutine(SwitchLayerAfterMoveRoutine(o, time));
}

engine::Routine CardController::SwitchLayerAfterMoveRoutine(Card* o, float time)
{
    // Cards live as long as the table, which owns this routine.
    o->Glide(o->temp_Pos, time).SetEase(engine::Ease::OutCubic);
    co_await engine::WaitForSeconds(time);
    o->SetLayer("HAT");
    DataManager::Instance().SetCard(*o, static_cast<int>(o->site), "up");
}

void CardController::AfterRelease(const Card& card)
{
    CheckWin();
    HintFunction();
    engine::Log::Debug("-----pointerUp---release--{} {}", card.number, card.material);
    CheckShow_btn_NextCard();
    engine::Log::Debug("-----pointerUp---333--{}", card.newcol);
}
