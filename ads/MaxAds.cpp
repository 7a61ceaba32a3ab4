/*
 * Routes advert requests through a single completion slot that rewarded videos and interstitials
 * share. A show method stores the caller's callback and asks the SDK to show; the answer comes
 * back through the handlers that InitEvent registers, and a Play...End method then empties the
 * slot and calls it with the outcome. A refused request ends at once with false. Init must run
 * first, because Sdk yields nothing until an SDK has been registered. Offerwall credits take a
 * separate path, parsed from text and passed to OfferwallCredits.
 */
#include "ads/MaxAds.h"

#include "ads/AdsSettings.h"
#include "ads/OfferwallCredits.h"
#include "ads/WaitInterstitialPanel.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "platform/AdMediationSdk.h"

#include <charconv>

using platform::AdError;
using platform::AdMediationSdk;
using platform::AdPlacement;

MaxAds::~MaxAds()
{
    // The SDK outlives a test's ad front; its handlers must not call into a dead one.
    if (auto* sdk = Sdk())
        sdk->notifications = {};
}

// Compares the live SDK with the one Init registered, so the result is null before Init, when
// there is no current SDK and after another has taken its place. Callers must test it, and ask
// again rather than keep the pointer across a wait.
AdMediationSdk* MaxAds::Sdk() const
{
    AdMediationSdk* current = AdMediationSdk::Current();
    return current && current == registeredSdk ? current : nullptr;
}

void MaxAds::SetCountdownPanel(WaitInterstitialPanel* panel)
{
    countdownPanel = panel;
}

void MaxAds::Init()
{
    if (IsInit)
        return;
    AdMediationSdk* sdk = AdMediationSdk::Current();
    if (!sdk) {
        // Left uninitialised so that a later start, once an SDK is there, still sets it up.
        engine::Log::Error("MaxAds: there is no ad SDK in this build; no adverts");
        return;
    }
    IsInit = true;
    registeredSdk = sdk;

    engine::Log::Info("MaxAds: 初始化广告 SDK");
    sdk->ValidateIntegration();
    engine::Log::Info("MaxAds: SDK engine version {}", sdk->EngineVersion());
    sdk->GetOfferwallCredits();
    sdk->SetClientSideCallbacks(true);
    const std::string& appKey = AdsSettings::Current().appKey;
    if (appKey.empty())
        engine::Log::Error("MaxAds: no application key is configured (ads/appKey)");
    sdk->Init(appKey);
    sdk->ShouldTrackNetworkState(true);
    // Handlers go in before the first load, so its ready or failed notification finds them.
    InitEvent(*sdk);
    sdk->LoadInterstitial();
}

// Each handler captures this as a raw pointer, so the object must outlive the registration; the
// destructor clears the whole set. A new handler has to be added here to reach its method.
void MaxAds::InitEvent(AdMediationSdk& sdk)
{
    auto& n = sdk.notifications;
    n.rewardedVideoAdOpened = [this] { RewardedVideoAdOpenedEvent(); };
    n.rewardedVideoAdClosed = [this] { RewardedVideoAdClosedEvent(); };
    n.rewardedVideoAvailabilityChanged
        = [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); };
    n.rewardedVideoAdStarted = [this] { RewardedVideoAdStartedEvent(); };
    n.rewardedVideoAdEnded = [this] { RewardedVideoAdEndedEvent(); };
    n.rewardedVideoAdRewarded
        = [this](const AdPlacement& placement) { RewardedVideoAdRewardedEvent(placement); };
    n.rewardedVideoAdShowFailed = [this](const AdError& error) { RewardedVideoAdShowFailedEvent(error); };
    n.rewardedVideoAdClicked
        = [this](const AdPlacement& placement) { RewardedVideoAdClickedEvent(placement); };
    n.interstitialAdReady = [this] { InterstitialAdReadyEvent(); };
    n.interstitialAdLoadFailed = [this](const AdError& error) { InterstitialAdLoadFailedEvent(error); };
    n.interstitialAdShowSucceeded = [this] { InterstitialAdShowSucceededEvent(); };
    n.interstitialAdShowFailed = [this](const AdError& error) { InterstitialAdShowFailedEvent(error); };
    n.interstitialAdClicked = [this] { InterstitialAdClickedEvent(); };
    n.interstitialAdOpened = [this] { InterstitialAdOpenedEvent(); };
    n.interstitialAdClosed = [this] { InterstitialAdClosedEvent(); };
    n.offerwallClosed = [this] { OfferwallClosedEvent(); };
    n.offerwallOpened = [this] { OfferwallOpenedEvent(); };
    n.offerwallShowFailed = [this](const AdError& error) { OfferwallShowFailedEvent(error); };
    n.offerwallAdCredited
        = [this](const std::map<std::string, std::string>& entries) { OfferwallAdCreditedEvent(entries); };
    n.getOfferwallCreditsFailed = [this](const AdError& error) { GetOfferwallCreditsFailedEvent(error); };
    n.offerwallAvailable = [this](bool available) { OfferwallAvailableEvent(available); };
}

// Ends through PlayRewardedEnd: at once with false when no video can be had, otherwise when the
// SDK reports the video closed. The slot holds one callback, so a new request replaces one still
// waiting.
void MaxAds::ShowRewardedAd(Callback cb)
{
    ++rewardedRequests;
    // Cleared for each request, or a win from the previous video would count for this one.
    isRewardedAdEnd = false;
    if (switchboard.openADLoadingPanel)
        switchboard.openADLoadingPanel();
    // Stored before the show call, so a notification raised during that call already finds it.
    callback = std::move(cb);
    AdMediationSdk* sdk = Sdk();
    if (sdk && sdk->IsRewardedVideoAvailable()) {
        DataManager::Instance().AddTotalVideoAd();
        sdk->ShowRewardedVideo();
        return;
    }
    engine::Log::Info("MaxAds: 激励视频未准备好");
    if (switchboard.openTipPanel)
        switchboard.openTipPanel(kAdNotReady, true);
    PlayRewardedEnd(false);
}

void MaxAds::PlayRewardedEnd(bool isWin)
{
    // An empty slot means the request has already ended, so a repeated close notification neither
    // calls back twice nor closes a loading panel.
    if (!callback)
        return;
    if (switchboard.closeADLoadingPanel)
        switchboard.closeADLoadingPanel();
    // Cleared before the call, so a caller that asks for the next video from its callback keeps it.
    Callback done = std::move(callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; IsPending
    // reads it.
    callback = nullptr;
    done(isWin);
}

void MaxAds::ShowInterstitial(Callback cb)
{
    ++interstitialRequests;
    callback = std::move(cb);
    AdMediationSdk* sdk = Sdk();
    // Without an SDK this is false, yet the panel still makes the decision.
    bool ready = sdk && sdk->IsInterstitialReady();
    engine::Log::Info("MaxAds: 插屏广告是否准备好 {}", ready);
    WaitInterstitialPanel* panel = countdownPanel.get();
    if (!panel) {
        engine::Log::Error("MaxAds: the interstitial countdown panel is not in the scene");
        PlayInterstitialEnd(false);
        return;
    }
    if (!panel->IsAllow(ready)) {
        PlayInterstitialEnd(false);
        return;
    }
    // Nothing completes here: after the countdown the SDK shows the advert, and the callback waits
    // for InterstitialAdClosedEvent. Sdk is asked again inside because the current SDK may have
    // changed while the countdown ran.
    panel->UpdateCountdown([this] {
        engine::Log::Info("MaxAds: 倒计时结束，展示插屏广告");
        if (auto* current = Sdk())
            current->ShowInterstitial();
    });
}

// Used for refusals and for a closed advert alike. The callback runs first and the next advert is
// requested after it, even when no callback was waiting.
void MaxAds::PlayInterstitialEnd(bool isWin)
{
    if (callback) {
        Callback done = std::move(callback);
        callback = nullptr;
        done(isWin);
    }
    if (auto* sdk = Sdk())
        sdk->LoadInterstitial();
}

void MaxAds::ShowOfferwall()
{
    if (auto* sdk = Sdk())
        sdk->ShowOfferwall();
    else
        engine::Log::Error("MaxAds: the offerwall cannot be shown; the ad SDK is not set up");
}

void MaxAds::OnApplicationPause(bool paused)
{
    engine::Log::Info("MaxAds: OnApplicationPause {}", paused);
    if (auto* sdk = Sdk())
        sdk->OnApplicationPause(paused);
}

void MaxAds::RewardedVideoAvailabilityChangedEvent(bool available)
{
    engine::Log::Info("MaxAds: RewardedVideoAvailabilityChangedEvent {}", available);
}

void MaxAds::RewardedVideoAdOpenedEvent()
{
    engine::Log::Info("MaxAds: RewardedVideoAdOpenedEvent");
}

void MaxAds::RewardedVideoAdRewardedEvent(const AdPlacement& placement)
{
    engine::Log::Info("MaxAds: RewardedVideoAdRewardedEvent {} {} {}", placement.placementName,
        placement.rewardAmount, placement.rewardName);
    // This or RewardedVideoAdEndedEvent alone is enough for a win; the caller hears nothing until
    // the close.
    isRewardedAdEnd = true;
}

void MaxAds::RewardedVideoAdClosedEvent()
{
    engine::Log::Info("MaxAds: RewardedVideoAdClosedEvent");
    // The flag gathered since ShowRewardedAd decides: a close after an end or reward gives true,
    // an early close gives false.
    PlayRewardedEnd(isRewardedAdEnd);
}

void MaxAds::RewardedVideoAdStartedEvent()
{
    engine::Log::Info("MaxAds: RewardedVideoAdStartedEvent");
}

void MaxAds::RewardedVideoAdEndedEvent()
{
    engine::Log::Info("MaxAds: RewardedVideoAdEndedEvent");
    isRewardedAdEnd = true;
}

void MaxAds::RewardedVideoAdShowFailedEvent(const AdError& error)
{
    engine::Log::Info("MaxAds: RewardedVideoAdShowFailedEvent {} {}", error.code, error.description);
    // Withdraws a win noted earlier, so a following close reports false.
    isRewardedAdEnd = false;
}

void MaxAds::RewardedVideoAdClickedEvent(const AdPlacement& placement)
{
    engine::Log::Info("MaxAds: RewardedVideoAdClickedEvent {}", placement.rewardName);
}

void MaxAds::InterstitialAdReadyEvent()
{
    engine::Log::Info("MaxAds: InterstitialAdReadyEvent");
}

void MaxAds::InterstitialAdLoadFailedEvent(const AdError& error)
{
    engine::Log::Info("MaxAds: InterstitialAdLoadFailedEvent {} {}", error.code, error.description);
}

void MaxAds::InterstitialAdShowSucceededEvent()
{
    engine::Log::Info("MaxAds: InterstitialAdShowSucceededEvent");
}

void MaxAds::InterstitialAdShowFailedEvent(const AdError& error)
{
    engine::Log::Info("MaxAds: InterstitialAdShowFailedEvent {} {}", error.code, error.description);
    if (auto* sdk = Sdk())
        sdk->LoadInterstitial();
}

void MaxAds::InterstitialAdClickedEvent()
{
    engine::Log::Info("MaxAds: InterstitialAdClickedEvent");
}

void MaxAds::InterstitialAdOpenedEvent()
{
    engine::Log::Info("MaxAds: InterstitialAdOpenedEvent");
}

void MaxAds::InterstitialAdClosedEvent()
{
    engine::Log::Info("MaxAds: InterstitialAdClosedEvent");
    // Closing counts as success for an interstitial; no end or reward notice is needed.
    PlayInterstitialEnd(true);
}

void MaxAds::OfferwallAvailableEvent(bool available)
{
    engine::Log::Info("MaxAds: OfferwallAvailableEvent {}", available);
}

void MaxAds::OfferwallOpenedEvent()
{
    engine::Log::Info("MaxAds: OfferwallOpenedEvent");
}

void MaxAds::OfferwallShowFailedEvent(const AdError& error)
{
    engine::Log::Info("MaxAds: OfferwallShowFailedEvent {} {}", error.code, error.description);
}

// Pays only a whole, non-negative int; a rejected text is logged and adds nothing. For example
// "25" adds 25, "12abc" stops at the a and is refused, and "-5" parses but fails the sign test.
// The totalCredits entry is only logged.
void MaxAds::OfferwallAdCreditedEvent(const std::map<std::string, std::string>& entries)
{
    auto credits = entries.find("credits");
    auto total = entries.find("totalCredits");
    engine::Log::Info("MaxAds: OfferwallAdCreditedEvent credits {} totalCredits {}",
        credits != entries.end() ? credits->second : std::string(),
        total != entries.end() ? total->second : std::string());
    if (credits == entries.end()) {
        engine::Log::Error("MaxAds: an offerwall credit came without \"credits\"; nothing was added");
        return;
    }
    const std::string& text = credits->second;
    int amount = 0;
    // from_chars takes no leading space or plus sign and reports where it stopped, so comparing
    // that point with the end of the text detects trailing characters.
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // Overflow over the full text gets its own message: "99999999999" lands here, while
    // "99999999999x" stops before the x and falls to the next test.
    if (fault == std::errc::result_out_of_range && end == text.data() + text.size()) {
        engine::Log::Error(
            "MaxAds: the offerwall credits {} are out of range for the ledger; nothing was added", text);
        return;
    }
    if (fault != std::errc() || end != text.data() + text.size() || text.empty()) {
        engine::Log::Error(
            "MaxAds: the offerwall credits \"{}\" are not a whole number; nothing was added", text);
        return;
    }
    // A credit notice only ever pays; a negative one would take stars the player has earned.
    if (amount < 0) {
        engine::Log::Error("MaxAds: the offerwall credits {} are negative; nothing was added", amount);
        return;
    }
    OfferwallCredits::AddTotalCredits(amount);
}

void MaxAds::GetOfferwallCreditsFailedEvent(const AdError& error)
{
    engine::Log::Info("MaxAds: GetOfferwallCreditsFailedEvent {} {}", error.code, error.description);
}

void MaxAds::OfferwallClosedEvent()
{
    engine::Log::Info("MaxAds: OfferwallClosedEvent");
}
