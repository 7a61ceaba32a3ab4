#include "engine/physics/BoxCollider2D.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/Horizontal.h"
#include "table/TableRules.h"
#include "table/Target.h"

#include <algorithm>

namespace {

bool Contains(const CardList& list, const Card* card)
{
    return std::find(list.begin(), list.end(), card) != list.end();
}

} // namespace

bool CardController::LiesOnTarget(const Card& card)
{
    return card.temp_Pos.y >= 3.0f && card.temp_Pos.x <= 0.3f;
}

void CardController::HintFunction()
{
    ResetHint();
    searchIsLockInlist(Nextcards);
    for (auto& list : horizontal)
        searchIsLockInlist(list);
    for (auto& list : target)
        searchIsLockInlist(list);
    for (auto& list : horizontal)
        searchGroupCardInList(list);
    CheckHint();
    CheckGroupCardHint();
}

void CardController::ResetHint()
{
    for (Card* card : listHint) {
        card->WhichKindOfAdd = AddKind::None;
        card->targetBody = nullptr;
    }
    for (Card* card : listGroupCardHint) {
        card->WhichKindOfAdd = AddKind::None;
        card->targetBody = nullptr;
    }
    listHint.clear();
    listGroupCardHint.clear();
    hintPiles.clear();
    groupHintPiles.clear();
}

void CardController::searchIsLockInlist(CardList& list)
{
    PileRef pile = PileOfList(list);
    for (Card* card : list) {
        if (!card->isLock && !Contains(listHint, card)) {
            listHint.push_back(card);
            hintPiles.push_back(pile);
        }
    }
}

void CardController::searchGroupCardInList(CardList& list)
{
    size_t faceUp
        = static_cast<size_t>(std::count_if(list.begin(), list.end(), [](Card* c) { return !c->isBack; }));
    if (faceUp < 2)
        return;
    PileRef pile = PileOfList(list);
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (!list[i]->isBack && !Contains(listGroupCardHint, list[i])) {
            listGroupCardHint.push_back(list[i]);
            groupHintPiles.push_back(pile);
        }
    }
}

namespace {

constexpr int kAce = 1;
constexpr int kKing = 13;

// Whether a king lies anywhere but at the bottom of a column, where an empty column would gain nothing.
bool KingCanLeave(const CardList& list, const Card* king, PileRef pile)
{
    return pile.kind != PileKind::Column || list.empty() || list.front() != king;
}

} // namespace

void CardController::CheckHint()
{
    for (size_t i = 0; i < listHint.size(); ++i) {
        Card* x = listHint[i];
        PileRef from = hintPiles[i];
        const CardFace moving[] = { x->Face() };
        if (x->number == kAce) {
            if (from.kind == PileKind::Foundation)
                continue;
            for (int k = 1; k <= 4; ++k) {
                Target* slot = TarSlot(k);
                if (slot && !slot->isLock && CanPlaceOn(moving, { PileKind::Foundation, k })) {
                    HintToTarget(x, slot, k);
                    break;
                }
            }
            continue;
        }
        if (x->number == kKing && KingCanLeave(ListOf(from), x, from))
            CheckHintMini(static_cast<int>(i));
        for (size_t j = 0; j < listHint.size(); ++j) {
            Card* y = listHint[j];
            PileRef onto = hintPiles[j];
            if (j == i || onto.kind == PileKind::Waste || onto.kind == PileKind::Stock)
                continue;
            const CardFace top[] = { y->Face() };
            if (!CanPlace(moving, onto.kind, top))
                continue;
            x->newPos = y->temp_Pos;
            x->newcol = y->col;
            x->PreviousTag = "Card";
            x->targetBody = y->mBody;
            if (onto.kind == PileKind::Foundation)
                x->WhichKindOfAdd = AddKind::TargetByHint;
            else {
                x->newPos.y -= minusHeight;
                x->WhichKindOfAdd = AddKind::HorizontalByHint;
            }
        }
    }
}

void CardController::CheckHintMini(int i)
{
    HintToEmptyColumn(listHint.at(static_cast<size_t>(i)));
}

void CardController::HintToEmptyColumn(Card* card)
{
    const CardFace moving[] = { card->Face() };
    for (int k = 1; k <= 7; ++k) {
        Horizontal* slot = HoriSlot(k);
        if (slot && !slot->isLock && CanPlaceOn(moving, { PileKind::Column, k })) {
            HintToHoriztontal(card, slot, k);
            return;
        }
    }
}

void CardController::CheckGroupCardHint()
{
    for (size_t j = 0; j < listGroupCardHint.size(); ++j) {
        Card* g = listGroupCardHint[j];
        PileRef from = groupHintPiles[j];
        if (g->number == kKing) {
            if (KingCanLeave(ListOf(from), g, from))
                CheckGroupCardHintMini(static_cast<int>(j));
            continue;
        }
        // A run is judged by its head; the cards below it already follow one another.
        const CardFace moving[] = { g->Face() };
        for (size_t i = 0; i < listHint.size(); ++i) {
            Card* y = listHint[i];
            PileRef onto = hintPiles[i];
            if (onto.kind != PileKind::Column || onto == from)
                continue;
            const CardFace top[] = { y->Face() };
            if (!CanPlace(moving, PileKind::Column, top))
                continue;
            g->newPos = { y->temp_Pos.x, y->temp_Pos.y - minusHeight, y->temp_Pos.z };
            g->newcol = y->col;
            g->WhichKindOfAdd = AddKind::HorizontalByHint;
            g->PreviousTag = "Card";
            g->targetBody = y->mBody;
        }
    }
}

void CardController::CheckGroupCardHintMini(int i)
{
    HintToEmptyColumn(listGroupCardHint.at(static_cast<size_t>(i)));
}

void CardController::HintToTarget(Card* o, Target* slot, int col)
{
    HintToSlot(o, *slot, col, AddKind::TargetByHint);
}

void CardController::HintToHoriztontal(Card* o, Horizontal* slot, int col)
{
    HintToSlot(o, *slot, col, AddKind::HorizontalByHint);
}

void CardController::HintToSlot(Card* o, CardSlot& slot, int col, AddKind kind)
{
    o->newPos = slot.temp_Pos;
    o->newcol = col;
    o->WhichKindOfAdd = kind;
    o->PreviousTag = "Card";
    o->targetBody = slot.gameObject().GetComponent<engine::BoxCollider2D>();
}
