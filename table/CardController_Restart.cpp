/*
 * Lays the same deal out again on the existing card objects, while newdeal reloads the active
 * scene instead. A restart first stops whatever is still running, then empties the model and
 * lists, resets the cards at the stock, and only then deals and searches for hints. The finish and
 * win methods forward to finisher; without one the actions do nothing and the queries answer
 * false.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/CountTime.h"
#include "table/FinishAndWin.h"
#include "table/FlyCard.h"
#include "table/HintDisplay.h"
#include "table/Horizontal.h"
#include "table/TablePresenter.h"
#include "table/Target.h"

void CardController::StopTableSequences()
{
    // A restart must not be followed by anything of the game it ends: a settle, a flight or a hint
    // animation finishing later would give a card of the new deal its old layer back.
    StopAllCoroutines();
    // The presenter and the display run coroutines of their own, which stopping this object's
    // coroutines does not reach.
    if (presenter)
        presenter->StopAllCoroutines();
    if (display)
        display->StopAllCoroutines();
    // Tweens are separate from coroutines, so a card in flight needs both stopped.
    for (Card* card : FirstList) {
        card->StopAllCoroutines();
        engine::Tweens::Kill(card->transform());
    }
    if (finisher)
        finisher->Stop();
    isAllowShowHint = false;
    hasChangeMove = false;
    // An undo disables these buttons and enables them again at the end of its routine. Stopped
    // halfway, it never gets there, so they are enabled here.
    SetBtnInteractable(true);
}

void CardController::f_RestartThisDeal()
{
    engine::Log::Info("f_RestartThisDeal");
    StopTableSequences();
    // The win hides the cards, and the automatic finish hides the draw button below, so both have
    // to be shown again.
    for (Card* card : FirstList)
        card->gameObject().SetActive(true);
    if (flycard_win)
        flycard_win->SetActive(false);
    if (btn_NextCard)
        btn_NextCard->gameObject().SetActive(true);
    // The stock may still show the replay picture it gets when its last card is drawn.
    SetStockImage(BackOfCard);
    if (clock)
        clock->RestartTime();
    countMoves = 0;
    if (moves)
        moves->SetText("0");

    // Empties the model, the lists and the undo history but leaves FirstList, which still holds
    // the deal to be repeated.
    ClearTable();
    for (Target* slot : tar)
        if (slot)
            slot->isLock = false;
    for (Horizontal* slot : hori)
        if (slot)
            slot->isLock = true;

    if (flycard_win)
        if (auto* celebration = flycard_win->GetComponent<FlyCard>())
            for (engine::GameObject* object : celebration->objects)
                engine::Tweens::Kill(object->transform());

    // Walks the cards in deal order, so the draw order d matches the order in which they were
    // first dealt.
    for (size_t d = 0; d < FirstList.size(); ++d) {
        Card* card = FirstList[d];
        card->isLock = true;
        // Back to the state of a fresh deal: the face shown underneath, nothing pending.
        card->isBack = false;
        card->isclicked = false;
        card->isclicked_Bygroup = false;
        card->ClearPendingDrop();
        card->ShowFace();
        card->SetLayer("Card");
        card->SetOrder(static_cast<int>(d));
        card->transform().SetPosition(StockPosition());
        // The resting position has to move with the card, as drops onto a card are placed from
        // temp_Pos.
        card->temp_Pos = StockPosition();
        card->targetBody = nullptr;
        card->newcol = 0;
        card->col = 0;
        if (card->isSpecialCard)
            card->SetSpecialCard();
    }
    // NextCard_function refuses to draw while isTouchCardDown or isLock_btn_NextCard is set. A
    // touch or a recycle cut off by the restart would otherwise leave the stock locked.
    isTouchCardDown = false;
    isTouchCardUp = false;
    isclicked = false;
    isLock_btn_NextCard = false;
    if (PanelLock)
        PanelLock->SetActive(false);

    InitHorizontal();
    MoveCardToHorizontal();
    // Comes after the deal, because the search reads the model.
    HintFunction();

    if (PanelSetting)
        PanelSetting(false);
    if (PanelWin)
        PanelWin->SetActive(false);
    if (PanelVictory)
        PanelVictory(false);
}

void CardController::newdeal()
{
    auto& scenes = engine::Engine::Current().Scenes();
    scenes.LoadScene(scenes.GetActiveScene().Name());
}

void CardController::f_PausePanel_Show()
{
    if (PanelSetting)
        PanelSetting(true);
}

void CardController::f_PausePanel_Cancel()
{
    if (PanelSetting)
        PanelSetting(false);
}

void CardController::OnAutoCompleteBtn()
{
    if (finisher)
        finisher->OnAutoCompleteBtn();
}

void CardController::ShowOnAutoCompleteBtn()
{
    if (finisher)
        finisher->ShowOnAutoCompleteBtn();
}

void CardController::Ans_yes()
{
    if (finisher)
        finisher->Ans_yes();
}

void CardController::Ans_no()
{
    if (finisher)
        finisher->Ans_no();
}

void CardController::moveCardAutoComplete()
{
    if (finisher)
        finisher->moveCardAutoComplete();
}

void CardController::BubbleSort(CardList& a)
{
    // Needs no finisher object, unlike the forwards around it.
    FinishAndWin::BubbleSort(a);
}

void CardController::TurnWin()
{
    if (finisher)
        finisher->TurnWin();
}

void CardController::CheckWin()
{
    if (finisher)
        finisher->CheckWin();
}

void CardController::win()
{
    if (finisher)
        finisher->win();
}

void CardController::flycard()
{
    if (finisher)
        finisher->flycard();
}

bool CardController::IsFinishing() const
{
    return finisher && finisher->IsFinishing();
}

bool CardController::IsEndingGame() const
{
    return finisher && finisher->IsEndingGame();
}
