#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

// Why an advert could not be loaded or shown, as the mediation service reports it.
struct AdError {
    int code = 0;
    std::string description;
};

// Where a rewarded video was placed and what it pays.
struct AdPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

// The notifications of the mediation SDK. The game assigns the ones it wants; an empty slot is
// simply not called. The SDK calls them on the main thread only.
struct AdNotifications {
    std::function<void()> rewardedVideoAdOpened;
    std::function<void()> rewardedVideoAdClosed;
    std::function<void(bool available)> rewardedVideoAvailabilityChanged;
    std::function<void()> rewardedVideoAdStarted;
    std::function<void()> rewardedVideoAdEnded;
    std::function<void(const AdPlacement&)> rewardedVideoAdRewarded;
    std::function<void(const AdError&)> rewardedVideoAdShowFailed;
    std::function<void(const AdPlacement&)> rewardedVideoAdClicked;

    std::function<void()> interstitialAdReady;
    std::function<void(const AdError&)> interstitialAdLoadFailed;
    std::function<void()> interstitialAdShowSucceeded;
    std::function<void(const AdError&)> interstitialAdShowFailed;
    std::function<void()> interstitialAdClicked;
    std::function<void()> interstitialAdOpened;
    std::function<void()> interstitialAdClosed;

    std::function<void()> offerwallClosed;
    std::function<void()> offerwallOpened;
    std::function<void(const AdError&)> offerwallShowFailed;
    // The entries "credits" and "totalCredits", as decimal texts.
    std::function<void(const std::map<std::string, std::string>&)> offerwallAdCredited;
    std::function<void(const AdError&)> getOfferwallCreditsFailed;
    std::function<void(bool available)> offerwallAvailable;
};

// The ad-mediation SDK as the game uses it: rewarded videos, interstitials and the offerwall.
// Only the ad front talks to it. The running game has one, reached through Current().
class AdMediationSdk {
public:
    virtual ~AdMediationSdk();

    // The SDK the game talks to, or null when none is installed.
    [[nodiscard]] static AdMediationSdk* Current();
    static void SetCurrent(AdMediationSdk* sdk);

    virtual void ValidateIntegration() = 0;
    [[nodiscard]] virtual std::string EngineVersion() const = 0;
    virtual void GetOfferwallCredits() = 0;
    virtual void SetClientSideCallbacks(bool enabled) = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual void ShouldTrackNetworkState(bool enabled) = 0;
    virtual void LoadInterstitial() = 0;
    [[nodiscard]] virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    [[nodiscard]] virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void ShowOfferwall() = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    AdNotifications notifications;
};

} // namespace platform
