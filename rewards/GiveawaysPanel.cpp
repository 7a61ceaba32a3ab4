/*
 * Runs a prize draw as a chain: the button asks for a video, RunDraw spends the stamina and picks
 * a slot, Pace varies the step time while Update moves the highlight, and Reveal shows the prize.
 * Pace and Update run side by side and meet in rewardTime and drawWinning. The buttons are locked
 * from the press until the reveal ends, the request is refused or the board is enabled again. The
 * slot is drawn at random before the highlight moves; the prize is drawn separately, in Reveal.
 */
#include "rewards/GiveawaysPanel.h"

#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <fmt/format.h>

using namespace engine;

// Works down from days to minutes and drops the remainder. For 93784 seconds, d is 1 and r is
// 7384, then h is 2 and m is 184 / 60 = 3, giving "1d:02:03". Negative input is raised to 0 and
// gives "0d:00:00".
std::string GiveawaysPanel::TimeText(int64_t seconds)
{
    int64_t c = std::max<int64_t>(0, seconds);
    int64_t d = c / 86400;
    int64_t r = c - d * 86400;
    int64_t h = r / 3600;
    int64_t m = (r - h * 3600) / 60;
    return fmt::format("{}d:{:02}:{:02}", d, h, m);
}

void GiveawaysPanel::OnEnable()
{
    ++showing;
    if (tipText)
        tipText->SetActive(false);
    OnUpdateHp();
    OnUpdateCountDown();
    // These fields are put back to idle because a draw cut short leaves them half way. haloIndex
    // is kept, so the next run goes on from the slot the highlight last reached.
    isOnClickPlaying = false;
    drawEnd = true;
    drawWinning = false;
    drawPending = false;
    rewardTime = kStartStep;
    rewardTiming = 0;
    // A draw cut short by hiding the board never reached its reveal, which unlocks the buttons.
    SetButtonsUsable(true);
    updateCountDownConnection
        = EventUtil::Connect<EventEnum::UPDATE_COUNT_DOWN>(this, &GiveawaysPanel::OnUpdateCountDown);
    updateHpConnection = EventUtil::Connect<EventEnum::UPDATE_HP>(this, &GiveawaysPanel::OnUpdateHp);
}

void GiveawaysPanel::Start()
{
    if (!drawBtn)
        return;
    Ref<GiveawaysPanel> self(this);
    drawBtn->onClick.AddListener([self] {
        if (GiveawaysPanel* board = self.get())
            board->OnDrawBtn();
    });
}

void GiveawaysPanel::OnDisable()
{
    updateCountDownConnection.Disconnect();
    updateHpConnection.Disconnect();
}

void GiveawaysPanel::OnUpdateCountDown()
{
    if (time)
        time->SetText(TimeText(DataManager::Instance().giveaways7DayCountDown));
}

void GiveawaysPanel::OnUpdateHp()
{
    if (hpText)
        hpText->SetText(std::to_string(SaveManager::HP()));
}

void GiveawaysPanel::SetButtonsUsable(bool usable)
{
    for (Button* button : { backBtn, drawBtn }) {
        if (button)
            button->SetInteractable(usable);
    }
}

void GiveawaysPanel::OnCloseBtn()
{
    gameObject().SetActive(false);
}

void GiveawaysPanel::OnDrawBtn()
{
    // The lock comes before the checks, so the refusals below must each undo it. The IsDrawing
    // exit leaves it on, because the draw under way releases the buttons itself.
    SetButtonsUsable(false);
    if (IsDrawing())
        return;
    if (SaveManager::HP() < kDrawCost) {
        SetButtonsUsable(true);
        ShowTip(tip1);
        return;
    }
    if (rewardTransArr.empty()) {
        Log::Error("GiveawaysPanel: the board has no prize slots to draw from");
        SetButtonsUsable(true);
        return;
    }
    if (!calls.showRewardedAd) {
        Log::Warn("GiveawaysPanel: there is no ad front, so the video is not earned");
        SetButtonsUsable(true);
        return;
    }
    drawPending = true;
    Ref<GiveawaysPanel> self(this);
    // A copy of the current count. If the board is closed and reopened during the video, showing
    // goes from 1 to 2, say, while askedIn stays 1, and the callback stops there.
    int askedIn = showing;
    calls.showRewardedAd([self, askedIn](bool earned) {
        GiveawaysPanel* board = self.get();
        if (!board)
            return;
        // The board was closed while the video played: no stamina is spent and no draw starts.
        if (board->showing != askedIn || !board->IsActiveAndEnabled()) {
            Log::Info("GiveawaysPanel: the video ended after the board was closed; no draw");
            return;
        }
        if (!earned) {
            board->drawPending = false;
            board->SetButtonsUsable(true);
            return;
        }
        board->StartCoroutine(board->RunDraw());
    });
}

void GiveawaysPanel::OnClickP()
{
    ShowTip(tip2);
}

void GiveawaysPanel::ShowTip(const std::string& message)
{
    if (!tipText)
        return;
    if (Transform* label = tipText->transform().Find("Panel/Text")) {
        if (auto* text = label->gameObject().GetComponent<Text>())
            text->SetText(message);
    }
    tipText->SetActive(true);
    // Without stopping the earlier timer, a second tip would be hidden when the first one's time
    // ran out.
    if (tipRoutine)
        StopCoroutine(tipRoutine);
    tipRoutine = StartCoroutine(HideTip());
}

Routine GiveawaysPanel::HideTip()
{
    co_await WaitForSeconds(kTipSeconds);
    if (tipText)
        tipText->SetActive(false);
}

// The stamina is taken after a short pause, once the video has been earned. The box picture goes
// back on the image the last Reveal changed, which rewardGoods still points to.
Routine GiveawaysPanel::RunDraw()
{
    co_await WaitForSeconds(0.5);
    SaveManager::HP(SaveManager::HP() - kDrawCost);
    OnUpdateHp();
    if (rewardGoods && boxSprite)
        rewardGoods->sprite = boxSprite;
    revealedSlot = -1;
    rewardIndex = Random::Range(0, static_cast<int>(rewardTransArr.size()));
    Log::Info("GiveawaysPanel: the highlight will stop on slot {}", rewardIndex);
    isOnClickPlaying = true;
    drawEnd = false;
    drawWinning = false;
    // Cleared after drawEnd turned false, so IsDrawing stays true through the handover from the
    // request to the run.
    drawPending = false;
    StartCoroutine(Pace());
}

Routine GiveawaysPanel::Pace()
{
    rewardTime = kStartStep;
    for (int i = 0; i < 7; ++i) {
        co_await WaitForSeconds(0.1);
        rewardTime -= 0.1f;
    }
    co_await WaitForSeconds(2);
    co_await WaitForSeconds(0.1);
    for (int i = 0; i < 5; ++i) {
        rewardTime += 0.1f;
        co_await WaitForSeconds(0.1);
    }
    drawWinning = true;
}

void GiveawaysPanel::Update()
{
    if (drawEnd || rewardTransArr.empty())
        return;
    rewardTiming += Time::DeltaTime();
    if (rewardTiming < rewardTime) {
        // Between two steps of the highlight nothing else may move, so the panel asks for the next.
        Time::WakeAfter(rewardTime - rewardTiming);
        return;
    }
    // Set to zero rather than reduced by rewardTime, so a long frame moves the highlight by one
    // slot and does not skip any.
    rewardTiming = 0;
    Time::WakeAfter(rewardTime);
    haloIndex = (haloIndex + 1) % static_cast<int>(rewardTransArr.size());
    Highlight(haloIndex);
    // Passing the winning slot earlier does not end the run. With 8 slots, the highlight on 6 and
    // rewardIndex 1 when drawWinning is set, it still steps through 7 and 0 before stopping on 1.
    if (drawWinning && haloIndex == rewardIndex) {
        isOnClickPlaying = false;
        drawEnd = true;
        Log::Info("GiveawaysPanel: the highlight stopped on slot {}", haloIndex);
        StartCoroutine(Reveal());
    }
}

// Writes both sprites over the whole ring, so the slot left behind returns to the default without
// being remembered. Null slots and slots without an Image are passed over.
void GiveawaysPanel::Highlight(int index)
{
    for (int i = 0; i < static_cast<int>(rewardTransArr.size()); ++i) {
        Transform* slot = rewardTransArr[static_cast<size_t>(i)];
        if (auto* image = slot ? slot->gameObject().GetComponent<Image>() : nullptr)
            image->sprite = i == index ? chosenSprite : defaultSprite;
    }
}

// IsDrawing is already false during this wait; the locked buttons hold off the next press until
// the end of the routine.
Routine GiveawaysPanel::Reveal()
{
    co_await WaitForSeconds(1);
    std::optional<PiecesItem> prize = DataManager::Instance().GetRandomPieces();
    Transform* slot = rewardTransArr[static_cast<size_t>(rewardIndex)];
    Transform* picture = slot ? slot->Find("Image") : nullptr;
    rewardGoods = picture ? picture->gameObject().GetComponent<Image>() : nullptr;
    if (!prize) {
        Log::Warn("GiveawaysPanel: the prize table is empty, so nothing is revealed");
    } else if (rewardGoods) {
        // With no icon for the type the slot keeps its present picture, but it still counts as
        // revealed and the pieces panel still opens.
        if (auto icon = calls.piecesIcon ? calls.piecesIcon(prize->type) : nullptr)
            rewardGoods->sprite = std::move(icon);
        revealedSlot = rewardIndex;
    }
    if (prize) {
        if (calls.openPiecesPanel)
            calls.openPiecesPanel();
        else
            Log::Warn("GiveawaysPanel: OpenPiecesPanel is not connected");
    }
    // Reached with or without a prize, so an empty prize table does not leave the board locked.
    SetButtonsUsable(true);
}
