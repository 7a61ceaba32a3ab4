/*
 * Draws a multiplier by weight when the panel starts, then lets a strip of pictures act out that
 * result after a rewarded video. Spin sets the speed and finally permits the stop, while Update
 * moves the pictures and stops when the chosen one returns to the first station. Closing by hand
 * and closing after the result both go through CloseAndHandBack, which passes the multiplier on.
 */
#include "rewards/MarqueePanel.h"

#include "data/CashFormat.h"
#include "data/DataManager.h"
#include "data/Prize.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace engine;

namespace {

// Both speeds are in stations per second, since Update multiplies them by the frame time.
constexpr float kFastStations = 10;
constexpr float kSlowStations = 1;
// Weight slot to the strip picture that shows that multiplier (the strip starts at x2).
constexpr int kSlotPicture[] = { 4, 0, 1, 2, 3 };

} // namespace

// Takes the first slot whose running total reaches r. With weights 10, 20, 30, 25, 15 and r = 35
// the totals run 10, 30, 60, so slot 2 wins: picture 1 and multiplier 3. An r equal to a total
// belongs to that slot. A slot beyond the picture table yields the default Pick.
MarqueePanel::Pick MarqueePanel::PickForDraw(const std::vector<int>& rate, int r)
{
    int total = 0;
    for (size_t slot = 0; slot < rate.size(); ++slot) {
        total += rate[slot];
        if (total >= r) {
            if (slot < std::size(kSlotPicture))
                return { kSlotPicture[slot], static_cast<int>(slot) + 1 };
            return {};
        }
    }
    return {};
}

std::string MarqueePanel::AmountText(PrizeKind kind, long long amount)
{
    if (kind != PrizeKind::Cash)
        return std::to_string(amount);
    return FormatCash(amount);
}

void MarqueePanel::Start()
{
    if (drowBtn) {
        Ref<MarqueePanel> self(this);
        drowBtn->onClick.AddListener([self] {
            if (MarqueePanel* panel = self.get())
                panel->DrawFun();
        });
    }
    isStopUpdatePos = true;
    isAutoStop = false;

    prize = DataManager::Instance().WheelPrize();
    if (!prize) {
        Log::Warn("The multiplier reel was shown without a wheel prize");
        return;
    }
    if (goldNum)
        goldNum->SetText("+" + AmountText(prize->kind, prize->amount));
    // The draw sets seleteIndex, which the turn then reads, so the order matters. DrawMultiplier
    // uses wheelRewardData without a check, so it must be set whenever WheelPrize returns a prize.
    DrawMultiplier();
    TurnChosenUnderWindow();
    if (icon && calls.rewardIcon && prize->kind != PrizeKind::Empty) {
        if (auto picture = calls.rewardIcon(prize->kind))
            icon->sprite = picture;
    }
}

void MarqueePanel::DrawMultiplier()
{
    const std::vector<int>& rate = DataManager::Instance().wheelRewardData->rate;
    int total = 0;
    for (int weight : rate)
        total += weight;
    int r = Random::Range(0, total);
    Pick pick = PickForDraw(rate, r);
    // The outcome is fixed here, before any video; spinning does not draw again.
    seleteIndex = pick.seleteIndex;
    multiple = pick.multiple;
    Log::Info("倍数抽取: {} -> x{}", r, multiple);
}

void MarqueePanel::TurnChosenUnderWindow()
{
    // The pictures go round as a ring, so turning it until the chosen one rests on the first station
    // keeps their order, and the window there shows before a spin the multiplier closing pays.
    int pictures = static_cast<int>(std::min(ArardImgArr.size(), progress.size()));
    if (pictures == 0 || seleteIndex < 0 || seleteIndex >= pictures)
        return;
    for (int i = 0; i < pictures; ++i) {
        // Adding pictures keeps the left side of % from going negative. With 5 pictures and
        // seleteIndex 1, picture 1 gets station 0, picture 2 gets station 1 and picture 0 gets (0
        // - 1 + 5) % 5 = 4.
        int station = (i - seleteIndex + pictures) % pictures;
        progress[static_cast<size_t>(i)] = static_cast<float>(station);
        if (Image* picture = ArardImgArr[static_cast<size_t>(i)])
            picture->transform().SetLocalPosition(AniPosV3[static_cast<size_t>(station)]);
    }
}

void MarqueePanel::SetButtonsUsable(bool usable)
{
    for (Button* button : { drowBtn, closeBtn }) {
        if (button)
            button->SetInteractable(usable);
    }
}

// Until the video is earned spinning stays false, so the locked buttons are what hold off a second
// press. An unearned video unlocks them.
void MarqueePanel::DrawFun()
{
    if (spinning)
        return;
    isStopUpdatePos = true;
    SetButtonsUsable(false);
    Ref<MarqueePanel> self(this);
    auto onDone = [self](bool earned) {
        MarqueePanel* panel = self.get();
        if (!panel)
            return;
        if (!earned) {
            panel->SetButtonsUsable(true);
            return;
        }
        if (!panel->IsActiveAndEnabled()) {
            Log::Warn("The multiplier reel closed before its video ended");
            return;
        }
        panel->spinning = true;
        panel->StartCoroutine(panel->Spin());
    };
    if (calls.showRewardedAd) {
        calls.showRewardedAd(std::move(onDone));
    } else {
        Log::Warn("The multiplier reel has no ad front, so the video is not earned");
        // Goes through the same callback as a failed video, so the buttons are released in one
        // place.
        onDone(false);
    }
}

Routine MarqueePanel::Spin()
{
    co_await WaitForSeconds(0.5);
    isAutoStop = false;
    isStopUpdatePos = false;
    AniMoveSpeed = kFastStations;
    co_await WaitForSeconds(2);
    AniMoveSpeed = kSlowStations;
    co_await WaitForSeconds(2);
    // This does not stop the strip; it lets Update do so at the chosen picture's next wrap. At one
    // station per second that takes up to about five seconds more.
    isAutoStop = true;
}

void MarqueePanel::Update()
{
    if (isStopUpdatePos)
        return;
    float d = Time::DeltaTime() * AniMoveSpeed;
    bool stop = false;
    size_t pictures = std::min(ArardImgArr.size(), progress.size());
    for (size_t i = 0; i < pictures; ++i) {
        progress[i] += d;
        int k = static_cast<int>(progress[i]);
        Vec3 place;
        // Six stations make five gaps, so a picture wraps on reaching 5, which also keeps k + 1
        // below inside AniPosV3. Subtracting the whole part keeps the fraction: 5.2 becomes 0.2,
        // and the pictures stay one station apart.
        if (k > kStations - 2) {
            progress[i] -= static_cast<float>(k);
            place = AniPosV3[0];
            // Tested at the wrap, where the picture is placed exactly on the first station.
            if (static_cast<int>(i) == seleteIndex && isAutoStop)
                stop = true;
        } else {
            float t = std::clamp(progress[i] - static_cast<float>(k), 0.0f, 1.0f);
            Vec3 from = AniPosV3[static_cast<size_t>(k)];
            Vec3 to = AniPosV3[static_cast<size_t>(k) + 1];
            place = from + (to - from) * t;
        }
        if (Image* picture = ArardImgArr[i])
            picture->transform().SetLocalPosition(place);
    }
    // Acted on after the loop, so the pictures behind the chosen one in the list are also moved in
    // the last frame.
    if (stop) {
        isStopUpdatePos = true;
        ShowResult();
    }
}

void MarqueePanel::ShowResult()
{
    if (goldNum && prize) {
        // Must be stored before Total() is asked for the amount to show.
        prize->multiple = multiple;
        goldNum->SetText(AmountText(prize->kind, prize->Total()));
    }
    StartCoroutine(CloseAfterResult());
}

Routine MarqueePanel::CloseAfterResult()
{
    co_await WaitForSeconds(1);
    CloseAndHandBack();
}

void MarqueePanel::OnClosePanel()
{
    CloseAndHandBack();
}

void MarqueePanel::CloseAndHandBack()
{
    // Stored before the result panel opens, because that panel pays with it. Closing without a
    // spin hands over the multiplier drawn at the start in the same way.
    DataManager::Instance().wheelRewardDataMultiple = multiple;
    if (calls.closeRotateWheelPanel)
        calls.closeRotateWheelPanel();
    spinning = false;
    gameObject().SetActive(false);
    if (calls.openResultPanbel)
        calls.openResultPanbel();
    else
        Log::Warn("The multiplier reel has no switchboard to open the result panel");
}
