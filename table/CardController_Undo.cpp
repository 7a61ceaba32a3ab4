#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/Horizontal.h"
#include "table/Target.h"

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

void CardController::addToUndoArray(
    Card* _card, engine::Vec3 _oldTempPos, int _sort, UndoKind _kindOfUndo, std::optional<PileRef> to)
{
    undoMove record;
    record.kind = _kindOfUndo;
    record.to = to;
    record.oldTempPos = _oldTempPos;
    record.oldSort = _sort;
    record.from = PileOf(*_card);
    if (record.from) {
        const CardList& list = ListOf(*record.from);
        record.oldIndex = IndexIn(list, _card);
        if (record.from->kind == PileKind::Column || record.from->kind == PileKind::Foundation)
            ModifyOverBack(list, record);
        // A run's record holds the whole run, so a restart or a later look sees what went together.
        if (_kindOfUndo == UndoKind::Group)
            record.cards.assign(list.begin() + record.oldIndex, list.end());
    }
    if (record.cards.empty())
        record.cards.push_back(_card);
    listUndoInfo.push_back(std::move(record));
}

void CardController::ModifyOverBack(const CardList& list, undoMove& record)
{
    if (list.size() >= 2 && record.oldIndex >= 1 && list[static_cast<size_t>(record.oldIndex - 1)]->isBack)
        record.OverBack = true;
}

void CardController::ClearTable()
{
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
    Card* card = record.cards.front();
    PileKind from = record.from ? record.from->kind : PileKind::Stock;
    int n = record.from ? record.from->index : 0;
    if (record.kind == UndoKind::Draw) {
        removeFromCurrentList(card);
        card->SetLayer("Card");
        card->SetOrder(record.oldSort);
        size_t at = std::min(static_cast<size_t>(std::max(record.oldIndex, 0)), cards.size());
        cards.insert(cards.begin() + static_cast<std::ptrdiff_t>(at), card);
        card->isLock = true;
        card->temp_Pos = record.oldTempPos;
        card->FlyToRest(0.5f, "Card");
        UncheckIsLock();
        reduceUndo();
        SetStockImage(BackOfCard);
    } else if (record.kind == UndoKind::Recycle) {
        Nextcards.insert(Nextcards.end(), cards.begin(), cards.end());
        cards.clear();
        if (Nextcards.size() > 3 && CardsPos3)
            for (size_t i = 0; i + 3 < Nextcards.size(); ++i)
                Nextcards[i]->transform().SetPosition(CardsPos3->Position());
        SortListNextCard();
        UncheckIsLock();
        reduceUndo();
        SetStockImage(backCard_replay);
    } else if (record.kind == UndoKind::Single && from == PileKind::Waste) {
        removeFromCurrentList(card);
        card->col = 0;
        card->newcol = 0;
        card->SetLayer("Card");
        card->SetOrder(record.oldSort);
        size_t at = std::min(static_cast<size_t>(std::max(record.oldIndex, 0)), Nextcards.size());
        Nextcards.insert(Nextcards.begin() + static_cast<std::ptrdiff_t>(at), card);
        card->temp_Pos = record.oldTempPos;
        SortListNextCard();
        UncheckIsLock();
        reduceUndo();
    } else if (record.kind == UndoKind::Single && from == PileKind::Column) {
        Mini_Undo_function_Case3(horizontalN(n), card, record, "HAT", n, HoriSlot(n));
    } else if (record.kind == UndoKind::Single) {
        Mini_Undo_function_Case3(targetN(n), card, record, "HAT", n, TarSlot(n));
    } else {
        Mini_Undo_function_GroupCard_Case4(horizontalN(n), HoriSlot(n), card, record, n);
    }
}

namespace {

void LockLastOrSlot(CardList& list, engine::Component* slot)
{
    if (!list.empty()) {
        list.back()->isLock = true;
        return;
    }
    if (auto* column = dynamic_cast<Horizontal*>(slot))
        column->isLock = true;
    else if (auto* foundation = dynamic_cast<Target*>(slot))
        foundation->isLock = true;
}

void TurnLastDown(CardList& list, const undoMove& record)
{
    if (!record.OverBack || list.empty())
        return;
    list.back()->isBack = true;
    list.back()->UnLoadImage();
}

} // namespace

void CardController::Mini_Undo_function_Case3(CardList& _list, Card* _card, const undoMove& _temp,
    const std::string& _layer, int _col, engine::Component* hat)
{
    removeFromCurrentList(_card);
    LockLastOrSlot(_list, hat);
    TurnLastDown(_list, _temp);
    _card->col = _col;
    _card->newcol = _col;
    _card->SetLayer("UI");
    _card->SetOrder(_temp.oldSort);
    size_t at = std::min(static_cast<size_t>(std::max(_temp.oldIndex, 0)), _list.size());
    _list.insert(_list.begin() + static_cast<std::ptrdiff_t>(at), _card);
    _card->temp_Pos = _temp.oldTempPos;
    SwitchCanvas(_card, _layer);
    UncheckIsLock();
    reduceUndo();
}

void CardController::Mini_Undo_function_GroupCard_Case4(
    CardList& _list, Horizontal* hat, Card* _card, const undoMove& _temp, int _col)
{
    LockLastOrSlot(_list, hat);
    TurnLastDown(_list, _temp);
    if (_card->col >= 1 && _card->col <= 7)
        Mini_Undo_function_GroupCard(horizontalN(_card->col), _list, _card, _temp, _col);
    UncheckIsLock();
    reduceUndo();
}

void CardController::Mini_Undo_function_GroupCard(
    CardList& newList, CardList& oldList, Card* _card, const undoMove& _temp, int _col)
{
    int i = IndexIn(newList, _card);
    if (i < 0 || &newList == &oldList)
        return;
    // The whole run from the head down, counted before any card leaves the column.
    size_t n = newList.size();
    for (size_t b = 0; static_cast<size_t>(i) + b < n; ++b) {
        Card* card = newList[static_cast<size_t>(i)];
        card->col = _col;
        card->newcol = _col;
        oldList.push_back(card);
        card->SetLayer("UI");
        card->SetOrder(static_cast<int>(oldList.size()) - 1);
        card->temp_Pos = { _temp.oldTempPos.x, _temp.oldTempPos.y - minusHeight * static_cast<float>(b),
            _temp.oldTempPos.z };
        SwitchCanvasAfter(card);
        newList.erase(newList.begin() + i);
    }
}

void CardController::reduceUndo()
{
    if (!listUndoInfo.empty())
        listUndoInfo.pop_back();
}

// The card owns its flight home, so that moving it again ends the flight instead of racing it.
void CardController::SwitchCanvas(Card* _card, const std::string& _layer)
{
    _card->FlyToRest(0.5f, _layer);
}

void CardController::SwitchCanvasAfter(Card* o)
{
    o->FlyToRest(0.5f, "HAT");
}
