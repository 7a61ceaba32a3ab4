#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// An older advert controller that the ad front replaced. It stays in the game as one lasting
// instance whose operations do nothing, so nothing that still names it breaks.
class AdsController : public engine::Component {
public:
    static inline engine::Ref<AdsController> instance;

    void RequestBanner() { }
    void ShowBanner() { }
    void HideBanner() { }
    void RequestInterstitial() { }
    void ShowInterstitial() { }
    void RequestRewardBasedVideo() { }
    void ShowRewardBasedVideo() { }
    void HandleOnAdLoaded() { }
    void HandleOnAdFailedToLoad() { }
    void HandleOnAdOpened() { }
    void HandleOnAdClosed() { }
    void HandleRewardBasedVideoRewarded() { }

protected:
    void Awake() override;
    void OnDestroy() override;
};
