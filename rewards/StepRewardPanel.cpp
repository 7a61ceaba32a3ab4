#include "rewards/StepRewardPanel.h"

#include "data/DataManager.h"
#include "effects/PopFlyReward.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

using namespace engine;

void StepRewardPanel::OnEnable()
{
    useNum = kRetries;
    ++showing;
    chainRunning = false;
    for (Button* button : { adBtn, noThanksBtn }) {
        if (button)
            button->gameObject().SetActive(true);
    }
}

void StepRewardPanel::OnRewardADBtn()
{
    if (chainRunning)
        return;
    chainRunning = true;
    StartCoroutine(PlayVideo());
}

void StepRewardPanel::OnNoThanksBtn()
{
    Hide();
}

Routine StepRewardPanel::PlayVideo()
{
    co_await NextFrame();
    if (!calls.showRewardedAd) {
        Log::Warn("StepRewardPanel: no ad front to show the video");
        OnVideoDone(false, showing);
        co_return;
    }
    Ref<StepRewardPanel> self(this);
    calls.showRewardedAd([self, calls = calls, asked = showing](bool earned) {
        if (StepRewardPanel* panel = self.get())
            panel->OnVideoDone(earned, asked);
        else if (earned)
            // The scene went while the video played; what the player watched for is still paid.
            PayOut(calls, nullptr);
    });
}

void StepRewardPanel::OnVideoDone(bool earned, int askedInShowing)
{
    bool sameShowing = askedInShowing == showing;
    if (!earned) {
        // An offer that was closed meanwhile stays closed, and a showing after it keeps its own retries.
        if (sameShowing && IsActiveAndEnabled())
            StartCoroutine(RetryVideo());
        return;
    }
    // A watched video is paid even when the offer was closed while it played; a later showing stays open.
    PayOut(calls, sameShowing ? this : nullptr);
}

void StepRewardPanel::PayOut(const Calls& calls, StepRewardPanel* panel)
{
    RewardItem reward = DataManager::Instance().GetMainReward();
    Log::Info("StepRewardPanel: 步数奖励 type {} num {}", static_cast<int>(reward.type), reward.num);
    // The offer sits in the middle of the screen, which the table's camera sees at the origin.
    PopFlyReward::FlyIconOrCredit(reward.num, reward.type, Vec3 { 0, 0, 0 });
    if (panel)
        panel->Hide();
    if (calls.showNotice)
        calls.showNotice();
    if (calls.sendLevelPassEvent)
        calls.sendLevelPassEvent("by_step", 0, false, 0, 1);
}

Routine StepRewardPanel::RetryVideo()
{
    co_await NextFrame();
    if (useNum > 0) {
        --useNum;
        co_await WaitForSeconds(kRetrySeconds);
        StartCoroutine(PlayVideo());
        co_return;
    }
    StopAllCoroutines();
    Hide();
    if (calls.closeADLoadingPanel)
        calls.closeADLoadingPanel();
}

void StepRewardPanel::Hide()
{
    gameObject().SetActive(false);
}
