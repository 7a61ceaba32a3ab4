#include "engine/physics/BoxCollider2D.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/Horizontal.h"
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
}

void CardController::searchIsLockInlist(CardList& list)
{
    for (Card* card : list) {
        if (!card->isLock && !Contains(listHint, card))
            listHint.push_back(card);
    }
}

void CardController::searchGroupCardInList(CardList& list)
{
    size_t faceUp
        = static_cast<size_t>(std::count_if(list.begin(), list.end(), [](Card* c) { return !c->isBack; }));
    if (faceUp < 2)
        return;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (!list[i]->isBack && !Contains(listGroupCardHint, list[i]))
            listGroupCardHint.push_back(list[i]);
    }
}

void CardController::CheckHint()
{
    for (size_t i = 0; i < listHint.size(); ++i) {
        Card* x = listHint[i];
        if (x->number == 1) {
            if (LiesOnTarget(*x))
                continue;
            for (int k = 1; k <= 4; ++k) {
                Target* slot = tar[static_cast<size_t>(k - 1)];
                if (targetN(k).empty() && slot && !slot->isLock) {
                    HintToTarget(x, slot, k);
                    break;
                }
            }
            continue;
        }
        if (x->number == 13) {
            int index = -1;
            for (int n = 1; n <= 7 && index < 0; ++n)
                index = IndexIn(horizontalN(n), x);
            if (index != 0)
                CheckHintMini(static_cast<int>(i));
        }
        for (size_t j = 0; j < listHint.size(); ++j) {
            Card* y = listHint[j];
            if (j == i || y->col == 0)
                continue;
            if (LiesOnTarget(*y)) {
                if (x->number == y->number + 1 && x->material == y->material) {
                    x->newPos = y->temp_Pos;
                    x->newcol = y->col;
                    x->WhichKindOfAdd = AddKind::TargetByHint;
                    x->PreviousTag = "Card";
                    x->targetBody = y->mBody;
                }
            } else if (y->number == x->number + 1 && y->DiffersInColour(*x)) {
                x->newPos = { y->temp_Pos.x, y->temp_Pos.y - minusHeight, y->temp_Pos.z };
                x->newcol = y->col;
                x->WhichKindOfAdd = AddKind::HorizontalByHint;
                x->PreviousTag = "Card";
                x->targetBody = y->mBody;
            }
        }
    }
}

void CardController::CheckHintMini(int i)
{
    Card* card = listHint.at(static_cast<size_t>(i));
    for (int k = 1; k <= 7; ++k) {
        Horizontal* slot = hori[static_cast<size_t>(k - 1)];
        if (horizontalN(k).empty() && slot && !slot->isLock) {
            HintToHoriztontal(card, slot, k);
            return;
        }
    }
}

void CardController::CheckGroupCardHint()
{
    for (size_t j = 0; j < listGroupCardHint.size(); ++j) {
        Card* g = listGroupCardHint[j];
        if (g->number == 13) {
            int index = -1;
            for (int n = 1; n <= 7 && index < 0; ++n)
                index = IndexIn(horizontalN(n), g);
            if (index != 0)
                CheckGroupCardHintMini(static_cast<int>(j));
            continue;
        }
        for (Card* y : listHint) {
            if (y->col == 0 || y->col == g->col || y->temp_Pos.y >= 3.0f)
                continue;
            if (y->number == g->number + 1 && y->DiffersInColour(*g)) {
                g->newPos = { y->temp_Pos.x, y->temp_Pos.y - minusHeight, y->temp_Pos.z };
                g->newcol = y->col;
                g->WhichKindOfAdd = AddKind::HorizontalByHint;
                g->PreviousTag = "Card";
                g->targetBody = y->mBody;
            }
        }
    }
}

void CardController::CheckGroupCardHintMini(int i)
{
    Card* card = listGroupCardHint.at(static_cast<size_t>(i));
    for (int k = 1; k <= 7; ++k) {
        Horizontal* slot = hori[static_cast<size_t>(k - 1)];
        if (horizontalN(k).empty() && slot && !slot->isLock) {
            HintToHoriztontal(card, slot, k);
            return;
        }
    }
}

void CardController::HintToTarget(Card* o, Target* slot, int col)
{
    o->newPos = slot->temp_Pos;
    o->newcol = col;
    o->WhichKindOfAdd = AddKind::TargetByHint;
    o->PreviousTag = "Card";
    o->targetBody = slot->gameObject().GetComponent<engine::BoxCollider2D>();
}

void CardController::HintToHoriztontal(Card* o, Horizontal* slot, int col)
{
    o->newPos = slot->temp_Pos;
    o->newcol = col;
    o->WhichKindOfAdd = AddKind::HorizontalByHint;
    o->PreviousTag = "Card";
    o->targetBody = slot->gameObject().GetComponent<engine::BoxCollider2D>();
}
