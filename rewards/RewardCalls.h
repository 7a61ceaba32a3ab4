#pragma once

#include "data/Prize.h"

#include <functional>
#include <memory>

namespace engine {
struct Sprite;
} // namespace engine

// What the reward panels ask of the rest of the game: the switchboard's open and close operations,
// the ad front's rewarded video and the sprite registry's reward icons. The scene builder points
// them at UIManager, MaxAds and ResourcesUI; a call left empty is logged and skipped (a rewarded
// video without an ad front is not earned).
struct RewardCalls {
    std::function<void()> openRotateWheelPanel;
    std::function<void()> openMarqueePanel;
    std::function<void()> openResultPanbel;
    std::function<void()> playNext;
    std::function<void(std::function<void(bool)> onDone)> showRewardedAd;
    // The icon of a wheel prize kind; none for an empty segment.
    std::function<std::shared_ptr<engine::Sprite>(PrizeKind kind)> rewardIcon;

    void OpenRotateWheelPanel() const;
    void OpenMarqueePanel() const;
    void OpenResultPanbel() const;
    void PlayNext() const;
    void ShowRewardedAd(std::function<void(bool)> onDone) const;
    [[nodiscard]] std::shared_ptr<engine::Sprite> RewardIcon(PrizeKind kind) const;
};
