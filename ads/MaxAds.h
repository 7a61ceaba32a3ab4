#pragma once

#include "data/Singleton.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <string>

class WaitInterstitialPanel;

namespace platform {
class AdMediationSdk;
struct AdError;
struct AdPlacement;
} // namespace platform

// The one door to the ad-mediation SDK: rewarded videos, interstitials behind the 3-2-1 countdown
// and the offerwall. It turns the SDK's notifications into the callers' completions and pays the
// offerwall's credits.
class MaxAds : public Singleton<MaxAds> {
public:
    using Callback = std::function<void(bool)>;

    // The switchboard's operations the ad front calls. They are wired in by the scene builder,
    // because the switchboard itself starts the ad front; an empty one is skipped.
    struct Switchboard {
        std::function<void()> openADLoadingPanel;
        std::function<void()> closeADLoadingPanel;
        std::function<void(const std::string& content, bool isAutoClose)> openTipPanel;
    };

    static constexpr const char* kAdNotReady = "Ad not ready";

    ~MaxAds();

    void SetSwitchboard(Switchboard value) { switchboard = std::move(value); }
    // The scene's 3-2-1 countdown before an interstitial, handed over by the scene's builder; none
    // once it is destroyed.
    void SetCountdownPanel(WaitInterstitialPanel* panel);
    [[nodiscard]] WaitInterstitialPanel* CountdownPanel() const { return countdownPanel.get(); }

    void Init();
    void ShowRewardedAd(Callback cb);
    void ShowInterstitial(Callback cb);
    void ShowOfferwall();
    // The application's pause (true) and resume (false), passed on to the SDK.
    void OnApplicationPause(bool paused);
    void PlayRewardedEnd(bool isWin);
    void PlayInterstitialEnd(bool isWin);

    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdRewardedEvent(const platform::AdPlacement& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdShowFailedEvent(const platform::AdError& error);
    void RewardedVideoAdClickedEvent(const platform::AdPlacement& placement);
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const platform::AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const platform::AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void OfferwallAvailableEvent(bool available);
    void OfferwallOpenedEvent();
    void OfferwallShowFailedEvent(const platform::AdError& error);
    void OfferwallAdCreditedEvent(const std::map<std::string, std::string>& entries);
    void GetOfferwallCreditsFailedEvent(const platform::AdError& error);
    void OfferwallClosedEvent();

    [[nodiscard]] bool IsPending() const { return static_cast<bool>(callback); }
    [[nodiscard]] int RewardedRequests() const { return rewardedRequests; }
    [[nodiscard]] int InterstitialRequests() const { return interstitialRequests; }

    bool IsInit = false;
    Callback callback;
    bool isRewardedAdEnd = false;

private:
    void InitEvent(platform::AdMediationSdk& sdk);
    // The SDK the handlers were registered with, while it is still the current one.
    [[nodiscard]] platform::AdMediationSdk* Sdk() const;

    Switchboard switchboard;
    engine::Ref<WaitInterstitialPanel> countdownPanel;
    platform::AdMediationSdk* registeredSdk = nullptr;
    int rewardedRequests = 0;
    int interstitialRequests = 0;
};
