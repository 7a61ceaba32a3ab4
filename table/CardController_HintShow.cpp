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

void CardController::PointHint()
{
    PlaySound(Sound2);
    SetBtnInteractable(false);
    isAllowShowHint = true;
    if (DataManager::Instance().SubtractHeldPointHintTimes(1)) {
        PointHintMini();
        return;
    }
    PlayAfterVideo(&CardController::ShowPointHint);
}

void CardController::ShowPointHint()
{
    hintRoutine = StartCoroutine(ShowPointHintRoutine());
}

engine::Routine CardController::ShowPointHintRoutine()
{
    co_await engine::WaitForSeconds(0.5);
    PointHintMini();
}

void CardController::PointHintMini()
{
    hintRoutine = StartCoroutine(PointHintMiniRoutine());
}

engine::Routine CardController::PointHintMiniRoutine()
{
    --countTimeShowHint;
    if (countTimeShowHint <= 0 && btn_AutoComplete)
        btn_AutoComplete->gameObject().SetActive(true);
    if (isAllowShowHint) {
        // Runs first, then single cards. The lists are read afresh at every step: a search in between
        // changes what is left to show.
        for (int pass = 0; pass < 2; ++pass) {
            bool runs = pass == 0;
            const std::vector<Hint>& list = runs ? hints.runs : hints.exposed;
            for (size_t i = 0; i < list.size(); ++i) {
                const Hint& hint = list[i];
                Card* card = hint.to ? ViewOf(model.At(hint.card.pile).cards[hint.card.index]) : nullptr;
                if (!card)
                    continue;
                if (runs)
                    MoveGroupCardHint(card, *hint.to);
                else
                    MoveHint(card, *hint.to);
                isAllowShowHint = true;
                co_await engine::WaitForSeconds(1);
            }
        }
    }
    isAllowShowHint = false;
    engine::Log::Debug("可移动区域------完毕");
    if (!hasChangeMove) {
        if (!cards.empty())
            NextCard_function();
        else
            undo_function();
    }
    hasChangeMove = false;
    SetBtnInteractable(true);
}

void CardController::MoveHint(Card* o, PileRef to)
{
    StartCoroutine(MoveHintRoutine(o, to));
}

engine::Routine CardController::MoveHintRoutine(Card* o, PileRef to)
{
    o->currentLayer = o->Layer();
    // Above the resting cards, so the move shows on top of its destination.
    o->SetLayer("Pick");
    hasChangeMove = true;
    engine::Log::Debug("可移动区域------1111");
    engine::Tweens::Move(o->transform(), RestOf(to, model.At(to).cards.size()), 0.5f);
    co_await engine::WaitForSeconds(0.6);
    hasChangeMove = true;
    engine::Log::Debug("可移动区域------2222");
    engine::Tweens::Kill(o->transform());
    o->transform().SetPosition(o->temp_Pos);
    o->SetLayer(o->currentLayer);
}

void CardController::MoveGroupCardHint(Card* o, PileRef to)
{
    StartCoroutine(MoveGroupCardHintRoutine(o, to));
}

engine::Routine CardController::MoveGroupCardHintRoutine(Card* o, PileRef to)
{
    o->currentLayer = o->Layer();
    o->SetLayer("Pick");
    if (std::optional<PileRef> column = PileOf(*o); column && column->kind == PileKind::Column)
        moveGroupCard(ListOf(*column), o, to);
    co_await engine::WaitForSeconds(0.6);
    if (std::optional<PileRef> column = PileOf(*o); column && column->kind == PileKind::Column)
        moveGroupCardBack(ListOf(*column), o);
    o->SetLayer(o->currentLayer);
}

void CardController::moveGroupCard(CardList& _list, Card* o, PileRef to)
{
    int head = IndexIn(_list, o);
    engine::Collider2D* body = presenter->BodyOf(to);
    if (head < 0 || !body)
        return;
    engine::Vec3 destination = body->gameObject().transform().Position();
    // A king goes into an empty column, the slot itself; any other head goes below the top card.
    int a = o->number == table_rules::kKing ? 0 : 1;
    for (size_t i = static_cast<size_t>(head); i < _list.size(); ++i) {
        Card* card = _list[i];
        if (!IsFaceUp(*card))
            continue;
        card->SetLayer("Pick");
        engine::Tweens::Move(card->transform(),
            { destination.x, destination.y - minusHeight * static_cast<float>(a), destination.z }, 0.5f);
        ++a;
        hasChangeMove = true;
        engine::Log::Debug("可移动区域------3333");
    }
}

void CardController::moveGroupCardBack(CardList& _list, Card* o)
{
    int head = IndexIn(_list, o);
    if (head < 0)
        return;
    for (size_t i = static_cast<size_t>(head); i < _list.size(); ++i) {
        Card* card = _list[i];
        if (!IsFaceUp(*card))
            continue;
        card->SetLayer("HAT");
        engine::Tweens::Kill(card->transform());
        card->transform().SetPosition(card->temp_Pos);
        engine::Log::Debug("可移动区域------4444");
        hasChangeMove = true;
    }
}

void CardController::StopHint()
{
    if (hintRoutine.IsRunning())
        StopCoroutine(hintRoutine);
    SetBtnInteractable(true);
}

void CardController::ShowAdsHint_Ans_Yes()
{
    engine::Log::Info("ShowAdsHint_Ans_Yes");
}

void CardController::ShowAdsHint_Ans_No()
{
    if (PanelAskHint)
        PanelAskHint->SetActive(false);
    SetBtnInteractable(true);
    isAllowShowHint = false;
}
