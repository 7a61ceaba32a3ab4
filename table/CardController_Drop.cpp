/*
 * Carries out the drops of single cards and the dragging of runs. A single card goes through
 * MoveTo; a run is described by the shared fields colIsChoose, theObjectChoose and target_col,
 * which have to be set before the group methods run. Both paths ask the model whether the move may
 * be played, apply it, record it for the undo and then let the presenter show it. The queries
 * about a card look up its place in the model first, and answer with nothing or false when it has
 * none.
 */
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/Horizontal.h"
#include "table/TablePresenter.h"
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
    std::optional<CardPlace> place = PlaceOf(*o);
    if (!place)
        return;
    TableMove move { place->pile, pile, 1 };
    // Only a pile's top card moves alone, and only where the rules take it.
    if (place->index + 1 != model.At(place->pile).cards.size() || !model.CanPlay(move)) {
        engine::Log::Warn("The {} of suit {} cannot go onto pile {}; it stays where it is", o->number,
            o->material, undoMove::PileNumber(pile));
        return;
    }
    // The place was looked up before the move, so it still names the pile the card left. The undo
    // record needs that pile as well as turnedUp, which is known only once the move is applied.
    TableModel::Applied applied = model.Apply(move);
    addToUndoArray({ UndoKind::Single, place->pile, pile, 1, applied.turnedUp });
    presenter->ShowPlayed(*o, pile);
    AddMove();
}

std::optional<PileRef> CardController::PileOf(const Card& card) const
{
    std::optional<CardPlace> place = PlaceOf(card);
    if (!place)
        return std::nullopt;
    return place->pile;
}

CardList& CardController::ListOf(PileRef pile)
{
    // The cast is allowed because this overload runs on a non-const table, whose lists are not
    // const either. It keeps the choice of list in one place.
    return const_cast<CardList&>(static_cast<const CardController&>(*this).ListOf(pile));
}

const CardList& CardController::ListOf(PileRef pile) const
{
    // Piles are numbered from 1, so column 1 is horizontal[0], and an index of 0 or one too high
    // makes at() throw. The stock leaves the switch and gets cards.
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

bool CardController::CanMoveTo(const Card& card, PileRef pile) const
{
    std::optional<CardPlace> place = PlaceOf(card);
    if (!place || !TableModel::IsNumbered(pile) || place->pile == pile
        || (place->pile.kind == PileKind::Foundation && pile.kind == PileKind::Foundation))
        return false;
    // A run is judged by its head; the cards below it already follow one another.
    const CardFace head[] = { model.At(place->pile).cards[place->index] };
    const std::vector<CardFace>& onto = model.At(pile).cards;
    // An empty pile has no top card, and back() must not be called on it, so the rules are given
    // an empty span instead.
    if (onto.empty())
        return CanPlace(head, pile.kind, {});
    const CardFace top[] = { onto.back() };
    return CanPlace(head, pile.kind, top);
}

bool CardController::IsFaceUp(const Card& card) const
{
    std::optional<CardPlace> place = PlaceOf(card);
    return place && model.At(place->pile).cards[place->index].faceUp;
}

bool CardController::IsFree(const Card& card) const
{
    std::optional<CardPlace> place = PlaceOf(card);
    // Only the last index is free: in a pile of five cards, index 4.
    return place && place->pile.kind != PileKind::Stock
        && place->index + 1 == model.At(place->pile).cards.size();
}

std::optional<PileRef> CardController::HintFor(const Card& card) const
{
    std::optional<CardPlace> place = PlaceOf(card);
    if (!place)
        return std::nullopt;
    const Hint* hint = hints.Of(*place);
    // Nothing comes back in two cases: the search holds no hint for this place, or it holds one
    // without a destination.
    return hint ? hint->to : std::nullopt;
}

std::optional<CardController::PreparedDrop> CardController::PreparedDropFor(const Card& card) const
{
    std::optional<PileRef> to = HintFor(card);
    if (!to)
        return std::nullopt;
    // The card is not on the pile yet, so its resting point is that of the next free index: with
    // three cards there, index 3.
    return PreparedDrop { *to, RestOf(*to, model.At(*to).cards.size()), presenter->BodyOf(*to) };
}

void CardController::SwitchCanvasGroupCard()
{
    if (TableModel::IsColumn({ PileKind::Column, colIsChoose }))
        SwitchCanvas(horizontalN(colIsChoose));
}

void CardController::SwitchCanvas(CardList& list)
{
    int head = IndexIn(list, theObjectChoose);
    if (head < 0)
        return;
    for (size_t i = static_cast<size_t>(head); i < list.size(); ++i) {
        if (!IsFaceUp(*list[i]))
            continue;
        // Ending a flight gives the card its landing layer, so this has to come before the Pick
        // layer is set, or the card would lose it again.
        list[i]->EndFlight();
        list[i]->isclicked_Bygroup = true;
        list[i]->SetLayer("Pick");
    }
}

void CardController::GroupCardMove()
{
    // Runs every frame from Update. The column check matters because colIsChoose starts at 0, for
    // which horizontalN would throw.
    if (!isclicked || !TableModel::IsColumn({ PileKind::Column, colIsChoose }))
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
    // Every card from a run's face-up head to the column's end is face up.
    for (size_t i = static_cast<size_t>(head); i < list.size(); ++i) {
        // The run fans down from the pointer: with minusHeight at 0.38 the head is level with it,
        // the next card 0.38 lower and the third 0.76 lower.
        list[i]->FollowTo({ pointer.x, pointer.y - minusHeight * static_cast<float>(a), kDragDepth });
        ++a;
    }
}

void CardController::AddGroupCardToHorizontal()
{
    engine::Log::Debug("-step-----添加--到临时区");
    if (!TableModel::IsColumn({ PileKind::Column, colIsChoose }) || !theObjectChoose)
        return;
    std::optional<CardPlace> head = PlaceOf(*theObjectChoose);
    // The count below is measured from the head to the end of its pile, so the head must still lie
    // in the chosen column.
    if (!head || head->pile != PileRef { PileKind::Column, colIsChoose })
        return;
    PileRef to { PileKind::Column, target_col };
    // The run reaches from the head to the column's end: with seven cards and the head at index 4,
    // three cards move.
    TableMove move { head->pile, to, model.At(head->pile).cards.size() - head->index };
    if (!model.CanPlay(move))
        return;
    TableModel::Applied applied = model.Apply(move);
    addToUndoArray({ UndoKind::Group, head->pile, to, move.count, applied.turnedUp });
    presenter->ShowRunPlayed(to, move.count);
    for (size_t k = 0; k < move.count; ++k)
        AddMove();
}

void CardController::MoveGroupCardBackToTempPos_IEnumerator()
{
    StartCoroutine(GroupSettleRoutine());
}

engine::Routine CardController::GroupSettleRoutine()
{
    if (TableModel::IsColumn({ PileKind::Column, colIsChoose }))
        moveCardBack(horizontalN(colIsChoose));
    // The run may have stayed in its old column or joined the new one, so both are settled, but a
    // drop on its own column settles it only once.
    if (TableModel::IsColumn({ PileKind::Column, target_col }) && target_col != colIsChoose)
        moveCardBack(horizontalN(target_col));
    // The touch flags are cleared only after this pause, which gives the cards time to settle
    // first.
    co_await engine::WaitForSeconds(0.26);
    isTouchCardDown = false;
    isTouchCardUp = false;
}

void CardController::moveCardBack(CardList& list)
{
    presenter->SettleList(list);
}

void CardController::SwitchLayerAfterMove(Card* o, float time)
{
    presenter->SettleCard(o, time);
}

void CardController::AfterRelease(const Card& card)
{
    CheckWin();
    // Hints are looked up by a card's place, so those found before a move no longer fit the piles
    // and the search has to run again.
    HintFunction();
    engine::Log::Debug("-----pointerUp---release--{} {}", card.number, card.material);
    CheckShow_btn_NextCard();
    engine::Log::Debug("-----pointerUp---333--{}", card.newcol);
}
