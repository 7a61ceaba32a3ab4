/*
 * Imitates an ad-mediation SDK with timed adverts and no network. A Show method checks
 * availability, calls Present to record what is showing and since when, and posts notices; Tick
 * advances the advert by the engine's real-time clock and then runs the queued notices. The Close
 * methods end an advert, whether called by the screen's buttons or, without interaction, by
 * Advance. Only one advert shows at a time, and Init must accept a key before any can. Offerwall
 * credits that cannot be announced yet are held until GetOfferwallCredits collects them.
 */
#include "platform/SimulatedAdSdk.h"

#include "engine/core/Log.h"
#include "platform/SimulatedAdScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr std::string_view kVersion = "7.2.1-desktop-simulation";
constexpr std::string_view kRewardName = "Virtual Item";

struct RewardedName {
    SimulatedAdSdk::Rewarded mode;
    std::string_view name;
};
// One table serves both directions, so ParseRewarded and NameOf cannot disagree. Matching is exact
// and case-sensitive.
constexpr RewardedName kRewardedNames[] = {
    { SimulatedAdSdk::Rewarded::Earn, "earn" },
    { SimulatedAdSdk::Rewarded::End, "end" },
    { SimulatedAdSdk::Rewarded::Skip, "skip" },
    { SimulatedAdSdk::Rewarded::Fail, "fail" },
    { SimulatedAdSdk::Rewarded::Unavailable, "unavailable" },
};

// Running totals of credits stop at the ends of their range instead of wrapping around.
int64_t AddSaturated(int64_t total, int64_t credits)
{
    int64_t sum = 0;
    // Only operands of the same sign can overflow, so the sign of credits tells which end was
    // passed: the maximum plus 5 stays at the maximum.
    if (__builtin_add_overflow(total, credits, &sum))
        return credits > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

AdError NotInitialised()
{
    return { 508, "the SDK was not initialised" };
}

} // namespace

std::optional<SimulatedAdSdk::Rewarded> SimulatedAdSdk::ParseRewarded(std::string_view text)
{
    for (const auto& entry : kRewardedNames) {
        if (entry.name == text)
            return entry.mode;
    }
    return std::nullopt;
}

std::optional<SimulatedAdSdk::Interstitial> SimulatedAdSdk::ParseInterstitial(std::string_view text)
{
    if (text == "ready")
        return Interstitial::Ready;
    if (text == "none")
        return Interstitial::None;
    return std::nullopt;
}

std::string_view SimulatedAdSdk::NameOf(Rewarded mode)
{
    for (const auto& entry : kRewardedNames) {
        if (entry.mode == mode)
            return entry.name;
    }
    return "earn";
}

std::string_view SimulatedAdSdk::NameOf(Interstitial mode)
{
    return mode == Interstitial::Ready ? "ready" : "none";
}

bool SimulatedAdSdk::IsValidAppKey(std::string_view key)
{
    // The cast matters because isxdigit is undefined for negative char values.
    return key.size() == 9 && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c));
    });
}

bool SimulatedAdSdk::IsValidVideoSeconds(double seconds)
{
    return std::isfinite(seconds) && seconds > 0 && seconds <= kLongestVideoSeconds;
}

SimulatedAdSdk& SimulatedAdSdk::Install(engine::Engine& engine, const Settings& settings)
{
    // A second call returns the first SDK and ignores the new settings.
    if (auto* existing = engine.GetSystem<SimulatedAdSdk>())
        return *existing;
    auto& sdk = engine.AddSystem(std::make_unique<SimulatedAdSdk>(engine, settings));
    SetCurrent(&sdk);
    return sdk;
}

SimulatedAdSdk::SimulatedAdSdk(engine::Engine& engine, Settings settings)
    : engine(engine)
    , settings(settings)
{
    // An unusable length falls back to the default, since the timing in Advance needs a finite,
    // positive one.
    if (!IsValidVideoSeconds(this->settings.behaviour.videoSeconds))
        this->settings.behaviour.videoSeconds = Behaviour {}.videoSeconds;
}

SimulatedAdSdk::~SimulatedAdSdk() = default;

double SimulatedAdSdk::Now() const
{
    return engine.GetClock().RealTime();
}

bool SimulatedAdSdk::Interactive() const
{
    // Without a screen there is no close button to press, so adverts then close themselves even if
    // interaction was asked for.
    return settings.interactive && screen;
}

void SimulatedAdSdk::Tick(engine::FramePhase phase)
{
    if (phase != engine::FramePhase::Input)
        return;
    // Advancing first lets the notices it posts go out in this same tick.
    Advance();
    // Handlers may ask for more (the next interstitial after a close); those answers come next frame.
    auto delivering = std::move(queue);
    // The queue is emptied before any handler runs, because a handler that posts would otherwise
    // change the list being walked.
    queue.clear();
    for (auto& notice : delivering)
        notice();
    // A window resting between frames still wakes for the countdown and for an advert's end.
    if (double due = SecondsUntilChange(); due < std::numeric_limits<double>::infinity())
        engine.WakeAfterRealtime(due);
}

double SimulatedAdSdk::SecondsUntilChange() const
{
    double elapsed = Now() - shownAt;
    double soonest = std::numeric_limits<double>::infinity();
    // Moments already past are ignored, so an advert waiting for its close button asks for no more
    // wake-ups. If nothing is due the result stays infinite.
    auto consider = [&](double seconds) {
        if (seconds > 0)
            soonest = std::min(soonest, seconds);
    };
    switch (showing) {
    case Showing::Nothing:
        break;
    case Showing::Video:
        if (!videoEnded) {
            // The countdown shows whole seconds, so its next change comes when the fraction runs
            // out: with 3.7 seconds left, wake in 0.7; with exactly 3, wake in 1.
            double left = videoLength - elapsed;
            double fraction = left - std::floor(left);
            consider(fraction > 0 ? fraction : 1);
            consider(left);
            if (videoMode == Rewarded::Skip)
                consider(videoLength / 2 - elapsed);
        }
        break;
    case Showing::Interstitial:
        consider(kInterstitialSeconds - elapsed);
        break;
    case Showing::Offerwall:
        consider(kOfferwallSeconds - elapsed);
        break;
    }
    return soonest;
}

void SimulatedAdSdk::Advance()
{
    double elapsed = Now() - shownAt;
    switch (showing) {
    case Showing::Nothing:
        break;
    case Showing::Video:
        // Tested before the end, so even a long frame that jumps past the whole length closes a
        // skipped video without a reward. A 5 second video closes at 2.5.
        if (!Interactive() && videoMode == Rewarded::Skip && elapsed >= videoLength / 2) {
            CloseVideo();
            break;
        }
        if (!videoEnded && elapsed >= videoLength) {
            // Set once per showing, so an interactive video left open after its end is not
            // rewarded again on the next frame.
            videoEnded = true;
            // End gives the ended notice in place of the reward. A Skip video that an interactive
            // player watches through is rewarded like Earn.
            if (videoMode == Rewarded::End)
                Post(&AdNotifications::rewardedVideoAdEnded);
            else
                Post(&AdNotifications::rewardedVideoAdRewarded,
                    AdPlacement { std::string(kRewardedPlacement), std::string(kRewardName), 1 });
            if (!Interactive())
                CloseVideo();
        }
        break;
    case Showing::Interstitial:
        if (!Interactive() && elapsed >= kInterstitialSeconds)
            CloseInterstitial();
        break;
    case Showing::Offerwall:
        if (!Interactive() && elapsed >= kOfferwallSeconds)
            CloseOfferwall();
        break;
    }
}

void SimulatedAdSdk::ValidateIntegration()
{
    engine::Log::Info("Simulated ad SDK {}: integration is complete (no network, no real adverts)", kVersion);
}

std::string SimulatedAdSdk::EngineVersion() const
{
    return std::string(kVersion);
}

void SimulatedAdSdk::GetOfferwallCredits()
{
    // Asked before Init (as the game does), the credits are answered once the SDK is up.
    if (!initialised) {
        creditsAskedBeforeInit = true;
        return;
    }
    if (outstandingCredits > 0) {
        // Held credits go out as one sum: offers of 50 and 30 arrive as 80. Zeroing them keeps the
        // next call from paying twice.
        DeliverCredits(outstandingCredits, creditedSoFar);
        outstandingCredits = 0;
    }
}

void SimulatedAdSdk::SetClientSideCallbacks(bool enabled)
{
    // Turning this on sends nothing by itself; credits already held wait for GetOfferwallCredits.
    clientSideCallbacks = enabled;
}

void SimulatedAdSdk::Init(const std::string& appKey)
{
    if (!IsValidAppKey(appKey)) {
        // The key itself stays out of the log.
        engine::Log::Error(
            "Simulated ad SDK: the application key is not nine hexadecimal characters; no adverts");
        return;
    }
    // Set before the lines below, since both IsRewardedVideoAvailable and GetOfferwallCredits read
    // it.
    initialised = true;
    Post(&AdNotifications::rewardedVideoAvailabilityChanged, IsRewardedVideoAvailable());
    Post(&AdNotifications::offerwallAvailable, true);
    if (creditsAskedBeforeInit) {
        creditsAskedBeforeInit = false;
        GetOfferwallCredits();
    }
}

void SimulatedAdSdk::ShouldTrackNetworkState(bool enabled)
{
    trackingNetwork = enabled;
}

void SimulatedAdSdk::LoadInterstitial()
{
    // Loading keeps no state; the answer follows from the settings, and so does
    // IsInterstitialReady.
    if (!initialised)
        Post(&AdNotifications::interstitialAdLoadFailed, NotInitialised());
    else if (settings.behaviour.interstitial == Interstitial::Ready)
        Post(&AdNotifications::interstitialAdReady);
    else
        Post(&AdNotifications::interstitialAdLoadFailed, AdError { 509, "no fill" });
}

bool SimulatedAdSdk::IsInterstitialReady() const
{
    return initialised && showing == Showing::Nothing
        && settings.behaviour.interstitial == Interstitial::Ready;
}

void SimulatedAdSdk::ShowInterstitial()
{
    if (!IsInterstitialReady()) {
        Post(&AdNotifications::interstitialAdShowFailed,
            initialised ? AdError { 509, "no interstitial loaded" } : NotInitialised());
        return;
    }
    Present(Showing::Interstitial);
    Post(&AdNotifications::interstitialAdOpened);
    Post(&AdNotifications::interstitialAdShowSucceeded);
}

bool SimulatedAdSdk::IsRewardedVideoAvailable() const
{
    // Fail counts as available, because its failure comes only when the video is asked to show.
    return initialised && showing == Showing::Nothing && settings.behaviour.rewarded != Rewarded::Unavailable;
}

void SimulatedAdSdk::ShowRewardedVideo()
{
    if (!IsRewardedVideoAvailable()) {
        Post(&AdNotifications::rewardedVideoAdShowFailed,
            initialised ? AdError { 509, "no video available" } : NotInitialised());
        return;
    }
    if (settings.behaviour.rewarded == Rewarded::Fail) {
        // Nothing was presented, so showing is untouched and the closed notice is posted here
        // instead of by CloseVideo.
        Post(&AdNotifications::rewardedVideoAdShowFailed, AdError { 520, "the video could not be played" });
        Post(&AdNotifications::rewardedVideoAdClosed);
        return;
    }
    // Set before Present, because the screen's page reads the time left at once and would
    // otherwise use the last video's length.
    videoMode = settings.behaviour.rewarded;
    videoLength = settings.behaviour.videoSeconds;
    videoEnded = false;
    Present(Showing::Video);
    Post(&AdNotifications::rewardedVideoAdOpened);
    Post(&AdNotifications::rewardedVideoAdStarted);
}

void SimulatedAdSdk::ShowOfferwall()
{
    if (!initialised || showing != Showing::Nothing) {
        Post(&AdNotifications::offerwallShowFailed,
            initialised ? AdError { 509, "another advert is showing" } : NotInitialised());
        return;
    }
    Present(Showing::Offerwall);
    Post(&AdNotifications::offerwallOpened);
}

void SimulatedAdSdk::OnApplicationPause(bool value)
{
    paused = value;
}

void SimulatedAdSdk::CreditOfferwall(int64_t credits, std::optional<int64_t> totalCredits)
{
    engine::Log::Info("Simulated ad SDK: an offer was completed for {} credits", credits);
    // The running total grows even when the notice is held back. A total passed in only replaces
    // the one reported now; it is not stored.
    creditedSoFar = AddSaturated(creditedSoFar, credits);
    int64_t total = totalCredits.value_or(creditedSoFar);
    if (initialised && clientSideCallbacks)
        DeliverCredits(credits, total);
    else
        outstandingCredits = AddSaturated(outstandingCredits, credits);
}

void SimulatedAdSdk::DeliverCredits(int64_t credits, int64_t totalCredits)
{
    std::map<std::string, std::string> entries {
        { "credits", std::to_string(credits) },
        { "totalCredits", std::to_string(totalCredits) },
        { "totalCreditsFlag", "false" },
    };
    Post(&AdNotifications::offerwallAdCredited, std::move(entries));
}

void SimulatedAdSdk::AttachScreen(SimulatedAdScreen* value)
{
    screen = value;
}

void SimulatedAdSdk::Present(Showing what)
{
    showing = what;
    // The start time must be set before the screen is called, as ShowVideo works out the seconds
    // left from it.
    shownAt = Now();
    if (auto* shown = screen.get()) {
        switch (what) {
        case Showing::Video:
            shown->ShowVideo();
            break;
        case Showing::Interstitial:
            shown->ShowInterstitial();
            break;
        case Showing::Offerwall:
            shown->ShowOfferwall();
            break;
        case Showing::Nothing:
            shown->HideAll();
            break;
        }
    }
}

double SimulatedAdSdk::VideoSecondsLeft() const
{
    if (showing != Showing::Video)
        return 0;
    // An interactive video can stay open past its end, where the difference turns negative.
    return std::max(0.0, videoLength - (Now() - shownAt));
}

void SimulatedAdSdk::CloseVideo()
{
    // A second press, or one after Advance has closed the video, does nothing, so the closed
    // notice is posted once.
    if (showing != Showing::Video)
        return;
    // Comes first, because the availability posted below is false while anything shows.
    Present(Showing::Nothing);
    Post(&AdNotifications::rewardedVideoAdClosed);
    Post(&AdNotifications::rewardedVideoAvailabilityChanged, IsRewardedVideoAvailable());
}

void SimulatedAdSdk::CloseInterstitial()
{
    if (showing != Showing::Interstitial)
        return;
    Present(Showing::Nothing);
    Post(&AdNotifications::interstitialAdClosed);
}

void SimulatedAdSdk::CloseOfferwall()
{
    if (showing != Showing::Offerwall)
        return;
    Present(Showing::Nothing);
    Post(&AdNotifications::offerwallClosed);
}

} // namespace platform
