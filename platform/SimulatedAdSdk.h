#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "platform/AdMediationSdk.h"
#include "platform/SimulatedAdBehaviour.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SimulatedAdScreen;

// The ad-mediation SDK of this desktop build. It keeps no network and no real adverts: with a
// window its screens let the player watch a "video", an interstitial and the offerwall; headless it
// answers the way it was told to over the virtual clock. Notifications are queued and delivered at
// the start of the next frame, on the main thread, as the mobile SDK does.
class SimulatedAdSdk final
    : public engine::EngineSystem
    , public AdMediationSdk {
public:
    // The settings live apart, so the game's ad settings can hold them without this header.
    using Rewarded = SimulatedRewarded;
    using Interstitial = SimulatedInterstitial;
    using Behaviour = SimulatedAdBehaviour;
    using Settings = SimulatedAdSettings;

    static constexpr double kInterstitialSeconds = 2;
    static constexpr double kOfferwallSeconds = 1;
    static constexpr double kLongestVideoSeconds = 600;
    static constexpr std::string_view kRewardedPlacement = "DefaultRewardedVideo";

    [[nodiscard]] static std::optional<Rewarded> ParseRewarded(std::string_view text);
    [[nodiscard]] static std::optional<Interstitial> ParseInterstitial(std::string_view text);
    [[nodiscard]] static std::string_view NameOf(Rewarded mode);
    [[nodiscard]] static std::string_view NameOf(Interstitial mode);
    // The mediation service's application keys are nine hexadecimal characters.
    [[nodiscard]] static bool IsValidAppKey(std::string_view key);
    // A usable video length: more than 0 and at most kLongestVideoSeconds.
    [[nodiscard]] static bool IsValidVideoSeconds(double seconds);

    // The engine's SDK: made with these settings on the first call and made current; later calls
    // return the same one unchanged.
    static SimulatedAdSdk& Install(engine::Engine& engine, const Settings& settings);

    SimulatedAdSdk(engine::Engine& engine, Settings settings);
    ~SimulatedAdSdk() override;

    void Tick(engine::FramePhase phase) override;
    // Notifications posted during a frame are delivered at the start of the next one.
    [[nodiscard]] bool HasWorkNextFrame() const override { return !queue.empty(); }

    void ValidateIntegration() override;
    [[nodiscard]] std::string EngineVersion() const override;
    void GetOfferwallCredits() override;
    void SetClientSideCallbacks(bool enabled) override;
    void Init(const std::string& appKey) override;
    void ShouldTrackNetworkState(bool enabled) override;
    void LoadInterstitial() override;
    [[nodiscard]] bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    [[nodiscard]] bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    void ShowOfferwall() override;
    void OnApplicationPause(bool paused) override;

    // Set by tests and the automation protocol; a video already playing keeps how it started.
    void SetBehaviour(const Behaviour& behaviour) { settings.behaviour = behaviour; }
    [[nodiscard]] const Behaviour& GetBehaviour() const { return settings.behaviour; }
    // An offer was completed: the credits reach the game with the next frame when client-side
    // callbacks are on, else they wait for GetOfferwallCredits. totalCredits defaults to every credit
    // granted so far.
    void CreditOfferwall(int64_t credits, std::optional<int64_t> totalCredits = std::nullopt);

    // The screens that show the adverts; without them every advert plays headless.
    void AttachScreen(SimulatedAdScreen* screen);
    // The screens' buttons.
    void CloseVideo();
    void CloseInterstitial();
    void CloseOfferwall();

    [[nodiscard]] bool IsInitialised() const { return initialised; }
    [[nodiscard]] bool IsShowingVideo() const { return showing == Showing::Video; }
    [[nodiscard]] bool IsShowingInterstitial() const { return showing == Showing::Interstitial; }
    [[nodiscard]] bool IsShowingOfferwall() const { return showing == Showing::Offerwall; }
    [[nodiscard]] bool VideoReachedEnd() const { return videoEnded; }
    [[nodiscard]] double VideoSecondsLeft() const;
    [[nodiscard]] bool IsPaused() const { return paused; }
    [[nodiscard]] size_t QueuedNotifications() const { return queue.size(); }

private:
    enum class Showing { Nothing, Video, Interstitial, Offerwall };

    template <class Slot, class... Args> void Post(Slot AdNotifications::*slot, Args... args)
    {
        queue.push_back([this, slot, args...] {
            if (const auto& handler = notifications.*slot)
                handler(args...);
        });
    }
    [[nodiscard]] double Now() const;
    [[nodiscard]] bool Interactive() const;
    void Present(Showing what);
    // Real seconds until what is shown next changes by itself: a whole second of the video's
    // countdown, its end, or an advert closing; infinity when nothing is shown.
    [[nodiscard]] double SecondsUntilChange() const;
    void Advance();
    void DeliverCredits(int64_t credits, int64_t totalCredits);

    engine::Engine& engine;
    Settings settings;
    std::vector<std::function<void()>> queue;
    bool initialised = false;
    bool clientSideCallbacks = false;
    bool trackingNetwork = false;
    bool creditsAskedBeforeInit = false;
    bool paused = false;
    Showing showing = Showing::Nothing;
    double shownAt = 0;
    Rewarded videoMode = Rewarded::Earn;
    double videoLength = 0;
    bool videoEnded = false;
    int64_t creditedSoFar = 0;
    int64_t outstandingCredits = 0;
    engine::Ref<SimulatedAdScreen> screen;
};

} // namespace platform
