/*
 * Shows possible moves by playing them: a card or run from the table's hints glides to its
 * destination and is put back, while the model's piles stay as they are. PointHint spends a held
 * hint or goes by way of a video, and PointHintMiniRoutine then steps through the runs and the
 * single cards. hasChangeMove records whether a move was shown; if none was, the routine calls for
 * the next card, or for an undo when the table's cards list is empty.
 */
#include "table/HintDisplay.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/TablePresenter.h"
#include "table/TableRules.h"

void HintDisplay::PointHint()
{
    table->PlaySound(table->Sound2);
    // The buttons stay off while the hint plays; the end of PointHintMiniRoutine or StopHint turns
    // them on again.
    table->SetBtnInteractable(false);
    table->isAllowShowHint = true;
    if (DataManager::Instance().SubtractHeldPointHintTimes(1)) {
        PointHintMini();
        return;
    }
    table->PlayAfterVideo(&CardController::ShowPointHint);
}

void HintDisplay::ShowPointHint()
{
    hintRoutine = StartCoroutine(ShowPointHintRoutine());
}

engine::Routine HintDisplay::ShowPointHintRoutine()
{
    co_await engine::WaitForSeconds(0.5);
    // This puts the new routine's handle into hintRoutine, so StopHint reaches the one that shows
    // the moves.
    PointHintMini();
}

void HintDisplay::PointHintMini()
{
    hintRoutine = StartCoroutine(PointHintMiniRoutine());
}

engine::Routine HintDisplay::PointHintMiniRoutine()
{
    // Each hint counts down, and at zero the auto-complete button appears: from 3, the third hint
    // brings it up.
    --table->countTimeShowHint;
    if (table->countTimeShowHint <= 0 && table->btn_AutoComplete)
        table->btn_AutoComplete->gameObject().SetActive(true);
    if (table->isAllowShowHint) {
        // Runs first, then single table->cards. The lists are read afresh at every step: a search in between
        // changes what is left to show.
        for (int pass = 0; pass < 2; ++pass) {
            bool runs = pass == 0;
            const std::vector<Hint>& list = runs ? table->hints.runs : table->hints.exposed;
            for (size_t i = 0; i < list.size(); ++i) {
                const Hint& hint = list[i];
                Card* card = hint.to ? table->ViewOf(table->model.At(hint.card.pile).cards[hint.card.index])
                                     : nullptr;
                // A hint without a destination has no card to show and is passed over without the
                // wait.
                if (!card)
                    continue;
                if (runs)
                    MoveGroupCardHint(card, *hint.to);
                else
                    MoveHint(card, *hint.to);
                table->isAllowShowHint = true;
                // One second outlasts the 0.6 s a shown move takes, so a card is back before the
                // next sets off.
                co_await engine::WaitForSeconds(1);
            }
        }
    }
    table->isAllowShowHint = false;
    engine::Log::Debug("可移动区域------完毕");
    if (!table->hasChangeMove) {
        if (!table->cards.empty())
            table->NextCard_function();
        else
            table->undo_function();
    }
    table->hasChangeMove = false;
    table->SetBtnInteractable(true);
}

void HintDisplay::MoveHint(Card* o, PileRef to)
{
    StartCoroutine(MoveHintRoutine(o, to));
}

engine::Routine HintDisplay::MoveHintRoutine(Card* o, PileRef to)
{
    o->currentLayer = o->Layer();
    // Above the resting cards, so the move shows on top of its destination.
    o->SetLayer("Pick");
    table->hasChangeMove = true;
    engine::Log::Debug("可移动区域------1111");
    // The pile's size is the index a new card would take: with four cards at 0 to 3, this one
    // glides to place 4.
    engine::Tweens::Move(o->transform(), table->RestOf(to, table->model.At(to).cards.size()), 0.5f);
    co_await engine::WaitForSeconds(0.6);
    table->hasChangeMove = true;
    engine::Log::Debug("可移动区域------2222");
    // The tween is ended before the position is set, so it cannot pull the card away again.
    engine::Tweens::Kill(o->transform());
    o->transform().SetPosition(o->temp_Pos);
    o->SetLayer(o->currentLayer);
}

void HintDisplay::MoveGroupCardHint(Card* o, PileRef to)
{
    StartCoroutine(MoveGroupCardHintRoutine(o, to));
}

engine::Routine HintDisplay::MoveGroupCardHintRoutine(Card* o, PileRef to)
{
    o->currentLayer = o->Layer();
    o->SetLayer("Pick");
    if (std::optional<PileRef> column = table->PileOf(*o); column && column->kind == PileKind::Column)
        moveGroupCard(table->ListOf(*column), o, to);
    co_await engine::WaitForSeconds(0.6);
    // The pile is looked up again because the card may have changed piles during the wait.
    if (std::optional<PileRef> column = table->PileOf(*o); column && column->kind == PileKind::Column)
        moveGroupCardBack(table->ListOf(*column), o);
    o->SetLayer(o->currentLayer);
}

void HintDisplay::moveGroupCard(CardList& _list, Card* o, PileRef to)
{
    int head = table->IndexIn(_list, o);
    engine::Collider2D* body = table->presenter->BodyOf(to);
    if (head < 0 || !body)
        return;
    engine::Vec3 destination = body->gameObject().transform().Position();
    // A king goes into an empty column, the slot itself; any other head goes below the top card.
    int a = o->number == table_rules::kKing ? 0 : 1;
    // Each face-up card lies one minusHeight lower than the one before: a run of three gets 1, 2
    // and 3 steps, a king's run 0, 1 and 2.
    for (size_t i = static_cast<size_t>(head); i < _list.size(); ++i) {
        Card* card = _list[i];
        if (!table->IsFaceUp(*card))
            continue;
        card->SetLayer("Pick");
        engine::Tweens::Move(card->transform(),
            { destination.x, destination.y - table->minusHeight * static_cast<float>(a), destination.z },
            0.5f);
        ++a;
        table->hasChangeMove = true;
        engine::Log::Debug("可移动区域------3333");
    }
}

void HintDisplay::moveGroupCardBack(CardList& _list, Card* o)
{
    int head = table->IndexIn(_list, o);
    if (head < 0)
        return;
    // Covers the same stretch as moveGroupCard, from the head to the end of the list. The head's
    // own layer is restored by the caller afterwards.
    for (size_t i = static_cast<size_t>(head); i < _list.size(); ++i) {
        Card* card = _list[i];
        if (!table->IsFaceUp(*card))
            continue;
        card->SetLayer("HAT");
        engine::Tweens::Kill(card->transform());
        card->transform().SetPosition(card->temp_Pos);
        engine::Log::Debug("可移动区域------4444");
        table->hasChangeMove = true;
    }
}

void HintDisplay::StopHint()
{
    // Only the stepping routine stops here. A move already on show runs in its own coroutine,
    // which still puts the cards back.
    if (hintRoutine.IsRunning())
        StopCoroutine(hintRoutine);
    table->SetBtnInteractable(true);
}

void HintDisplay::ShowAdsHint_Ans_Yes()
{
    engine::Log::Info("ShowAdsHint_Ans_Yes");
}

void HintDisplay::ShowAdsHint_Ans_No()
{
    if (table->PanelAskHint)
        table->PanelAskHint->SetActive(false);
    table->SetBtnInteractable(true);
    table->isAllowShowHint = false;
}
