/*
 * Forwards the reward panels' requests to whichever functions the scene has connected. Each method
 * tests its function first, because calling an empty std::function throws.
 */
#include "rewards/RewardCalls.h"

#include "engine/core/Log.h"

namespace {

void Run(const std::function<void()>& call, const char* name)
{
    if (call)
        call();
    else
        engine::Log::Warn("Reward panels: {} is not connected", name);
}

} // namespace

void RewardCalls::OpenRotateWheelPanel() const
{
    Run(openRotateWheelPanel, "OpenRotateWheelPanel");
}

void RewardCalls::OpenMarqueePanel() const
{
    Run(openMarqueePanel, "OpenMarqueePanel");
}

void RewardCalls::OpenResultPanbel() const
{
    Run(openResultPanbel, "OpenResultPanbel");
}

void RewardCalls::PlayNext() const
{
    Run(playNext, "PlayNext");
}

void RewardCalls::ShowRewardedAd(std::function<void(bool)> onDone) const
{
    if (showRewardedAd) {
        showRewardedAd(std::move(onDone));
        return;
    }
    engine::Log::Warn("Reward panels: there is no ad front, so the video is not earned");
    // The caller still gets its answer, so a panel waiting on the video can react as it would to
    // an unearned one.
    if (onDone)
        onDone(false);
}

std::shared_ptr<engine::Sprite> RewardCalls::RewardIcon(PrizeKind kind) const
{
    // Null when no registry is connected; unlike the other calls, this logs nothing.
    return rewardIcon ? rewardIcon(kind) : nullptr;
}
