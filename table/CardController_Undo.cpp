#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/TablePresenter.h"

#include <algorithm>

void CardController::SetBtnInteractable(bool isOn)
{
    if (btn_Hint)
        btn_Hint->SetInteractable(isOn);
    if (btn_Undo)
        btn_Undo->SetInteractable(isOn);
}

bool CardController::CanTakeBackLastStep() const
{
    return !listUndoInfo.empty() && listUndoInfo.back().CanTakeBack();
}

void CardController::addToUndoArray(const undoMove& record)
{
    listUndoInfo.push_back(record);
}

void CardController::ClearTable()
{
    model = TableModel();
    cards.clear();
    Nextcards.clear();
    for (auto& list : horizontal)
        list.clear();
    for (auto& list : target)
        list.clear();
    listUndoInfo.clear();
    SpecialList.clear();
}

void CardController::undo_function()
{
    // The finish and the win rebuild the piles from the deal; nothing of the game is left to take back.
    if (listUndoInfo.empty() || IsEndingGame())
        return;
    // A step the sequence cannot take back is not worth a charge or a video.
    if (!CanTakeBackLastStep()) {
        engine::Log::Warn("The last undo step (kind {}, pile {}) cannot be taken back; nothing is charged",
            static_cast<int>(listUndoInfo.back().kind), undoMove::PileNumber(listUndoInfo.back().from));
        return;
    }
    PlaySound(Sound2);
    SetBtnInteractable(false);
    if (DataManager::Instance().SubtractHeldUndoTimes(1)) {
        ShowUndoMove();
        return;
    }
    PlayAfterVideo(&CardController::ShowUndoMove);
}

void CardController::PlayAfterVideo(void (CardController::*onEarned)())
{
    engine::Ref<CardController> self(this);
    ShowRewardedAd([self, onEarned](bool earned) {
        CardController* table = self.get();
        if (!table)
            return;
        if (earned)
            (table->*onEarned)();
        else
            table->SetBtnInteractable(true);
    });
}

void CardController::ShowRewardedAd(std::function<void(bool earned)> cb)
{
    if (ShowRewardedAdHook) {
        ShowRewardedAdHook(std::move(cb));
        return;
    }
    engine::Log::Warn("No ad front wired to the table; the video is not available");
    cb(false);
}

void CardController::ShowUndoMove()
{
    // A video earned after the finish began comes too late to take anything back.
    if (IsEndingGame()) {
        SetBtnInteractable(true);
        return;
    }
    undoRoutine = StartCoroutine(ShowUndoMoveRoutine());
}

engine::Routine CardController::ShowUndoMoveRoutine()
{
    co_await engine::WaitForSeconds(0.5);
    // Cards may have moved during the wait: whatever step is the most recent now is taken back.
    if (CanTakeBackLastStep()) {
        TakeBackLastStep();
        AddMove();
    } else
        engine::Log::Warn("Nothing the undo can take back any more");
    HintFunction();
    CheckShow_btn_NextCard();
    SetBtnInteractable(true);
}

void CardController::TakeBackLastStep()
{
    const undoMove record = listUndoInfo.back();
    // The cards the step moved, found where it left them before the model takes it back.
    CardList moving;
    if (record.kind == UndoKind::Draw && !Nextcards.empty())
        moving.push_back(Nextcards.back());
    else if ((record.kind == UndoKind::Single || record.kind == UndoKind::Group) && record.to
        && TableModel::IsNumbered(*record.to)) {
        const CardList& onto = ListOf(*record.to);
        size_t count = record.kind == UndoKind::Single ? 1 : std::min(record.count, onto.size());
        moving.assign(onto.end() - static_cast<std::ptrdiff_t>(std::min(count, onto.size())), onto.end());
    }
    if (!model.TakeBack(record)) {
        engine::Log::Warn("The table no longer holds what the last undo step left; the step is dropped");
        reduceUndo();
        return;
    }
    presenter->ShowTakenBack(record, moving);
    reduceUndo();
}

void CardController::reduceUndo()
{
    if (!listUndoInfo.empty())
        listUndoInfo.pop_back();
}
