/*
 * Tests how MaxAds turns SDK notifications into an answer for the game's callback. The fixture
 * tests drive it through FakeSdk: they make a request, raise notifications by hand and compare the
 * recorded SDK calls, panel calls and answers with what is expected. The last test runs the same
 * front over SimulatedAdSdk, where engine time produces the notifications. MaxAds is one static
 * instance, so it is reset before the objects its callbacks refer to are gone.
 */
#include "ads/MaxAds.h"

#include "ads/AdsSettings.h"
#include "ads/OfferwallCredits.h"
#include "ads/WaitInterstitialPanel.h"
#include "data/DataManager.h"
#include "data/SaveManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/SimulatedAdSdk.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using platform::AdError;
using platform::AdPlacement;

namespace {

// An SDK that records what the ad front asks of it; tests send its notifications by hand.
class FakeSdk : public platform::AdMediationSdk {
public:
    void ValidateIntegration() override { calls.push_back("ValidateIntegration"); }
    std::string EngineVersion() const override
    {
        // The interface makes this query const, yet the call has to be logged; the cast is valid
        // because the fixture's FakeSdk is not a const object.
        const_cast<FakeSdk*>(this)->calls.push_back("EngineVersion");
        return "test";
    }
    void GetOfferwallCredits() override { calls.push_back("GetOfferwallCredits"); }
    void SetClientSideCallbacks(bool on) override { calls.push_back(on ? "ClientSideCallbacks on" : "off"); }
    void Init(const std::string& key) override { calls.push_back("Init " + key); }
    void ShouldTrackNetworkState(bool on) override { calls.push_back(on ? "TrackNetwork on" : "off"); }
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    bool IsRewardedVideoAvailable() const override { return videoAvailable; }
    void ShowRewardedVideo() override { calls.push_back("ShowRewardedVideo"); }
    void ShowOfferwall() override { calls.push_back("ShowOfferwall"); }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "Pause true" : "Pause false"); }

    [[nodiscard]] int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    std::vector<std::string> calls;
    bool videoAvailable = true;
    bool interstitialReady = true;
};

// Gives each test a fresh MaxAds that is already initialised, with an in-memory store, a fake SDK
// and panel callbacks that write to switchboard. Tests that look at Init itself must reset it
// again.
class MaxAdsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::PlayerPrefs::Install(engine, std::make_unique<engine::MemoryStore>());
        MaxAds::ResetForTests();
        DataManager::ResetForTests();
        AdsSettings settings;
        settings.appKey = "1a2b3c4d5";
        AdsSettings::Set(settings);
        platform::AdMediationSdk::SetCurrent(&sdk);
        MaxAds::Switchboard board;
        board.openADLoadingPanel = [this] { switchboard.push_back("OpenADLoadingPanel"); };
        board.closeADLoadingPanel = [this] { switchboard.push_back("CloseADLoadingPanel"); };
        board.openTipPanel = [this](const std::string& text, bool autoClose) {
            switchboard.push_back("OpenTipPanel " + text + (autoClose ? " auto" : ""));
        };
        Ads().SetSwitchboard(board);
        Ads().Init();
        // Drops the calls made by Init, so that a test can compare calls with an exact list of its
        // own.
        sdk.calls.clear();
    }

    void TearDown() override
    {
        // The panel callbacks capture this fixture, and the current SDK is a member of it, so both
        // links are cut before the members are destroyed.
        MaxAds::ResetForTests();
        platform::AdMediationSdk::SetCurrent(nullptr);
        AdsSettings::Set({});
    }

    static MaxAds& Ads() { return MaxAds::Instance(); }

    // A rewarded request whose completions are collected in results.
    void RequestVideo()
    {
        Ads().ShowRewardedAd([this](bool earned) { results.push_back(earned); });
    }

    // Builds the panel with its image and text as child objects and registers it as the countdown.
    // No frame runs here, so the caller decides whether the panel's first frame, which hides it,
    // comes before the request.
    WaitInterstitialPanel& MakeCountdownPanel()
    {
        auto* object = engine::GameObject::Create("WaitInterstitialPanel");
        auto* panel = object->AddComponent<WaitInterstitialPanel>();
        panel->image
            = engine::GameObject::Create("image", &object->transform())->AddComponent<engine::Image>();
        panel->text = engine::GameObject::Create("text", &object->transform())->AddComponent<engine::Text>();
        Ads().SetCountdownPanel(panel);
        return *panel;
    }

    engine::Engine engine;
    FakeSdk sdk;
    std::vector<std::string> switchboard;
    std::vector<bool> results;
};

// SetUp has already run Init, so the reset is needed to see it again. The second Init must add
// nothing: the expected list holds one pass, ending with the load of the first interstitial.
TEST_F(MaxAdsTest, MaxAds_InitSetsTheSdkUpOnceInOrder)
{
    MaxAds::ResetForTests();
    Ads().Init();
    Ads().Init();
    EXPECT_EQ(sdk.calls,
        (std::vector<std::string> { "ValidateIntegration", "EngineVersion", "GetOfferwallCredits",
            "ClientSideCallbacks on", "Init 1a2b3c4d5", "TrackNetwork on", "LoadInterstitial" }));
    const auto& n = sdk.notifications;
    EXPECT_TRUE(n.rewardedVideoAdOpened && n.rewardedVideoAdClosed && n.rewardedVideoAvailabilityChanged
        && n.rewardedVideoAdStarted && n.rewardedVideoAdEnded && n.rewardedVideoAdRewarded
        && n.rewardedVideoAdShowFailed && n.rewardedVideoAdClicked && n.interstitialAdReady
        && n.interstitialAdLoadFailed && n.interstitialAdShowSucceeded && n.interstitialAdShowFailed
        && n.interstitialAdClicked && n.interstitialAdOpened && n.interstitialAdClosed && n.offerwallClosed
        && n.offerwallOpened && n.offerwallShowFailed && n.offerwallAdCredited && n.getOfferwallCreditsFailed
        && n.offerwallAvailable);
}

// An Init that finds no SDK must leave IsInit false, because a set flag would turn the later call
// into a no-op and the interstitial would stay unloaded.
TEST_F(MaxAdsTest, MaxAds_InitWithoutAnSdkCanBeRetried)
{
    MaxAds::ResetForTests();
    platform::AdMediationSdk::SetCurrent(nullptr);
    Ads().Init();
    EXPECT_FALSE(Ads().IsInit);
    platform::AdMediationSdk::SetCurrent(&sdk);
    Ads().Init();
    EXPECT_TRUE(Ads().IsInit);
    EXPECT_EQ(sdk.Count("LoadInterstitial"), 1);
}

TEST_F(MaxAdsTest, MaxAds_RewardedCallbackTellsWhetherTheVideoEarned)
{
    struct Case {
        const char* name;
        std::vector<void (*)(platform::AdNotifications&)> notices;
        bool earned;
    };
    auto opened = [](platform::AdNotifications& n) { n.rewardedVideoAdOpened(); };
    auto started = [](platform::AdNotifications& n) { n.rewardedVideoAdStarted(); };
    auto ended = [](platform::AdNotifications& n) { n.rewardedVideoAdEnded(); };
    auto rewarded = [](platform::AdNotifications& n) {
        n.rewardedVideoAdRewarded({ "Default", "Coins", 1 });
    };
    auto failed = [](platform::AdNotifications& n) { n.rewardedVideoAdShowFailed({ 520, "broken" }); };
    // The last telling notice decides. Ended alone counts as earned, a show failure takes back an
    // earlier reward, and a reward after a failure counts again; opened and started leave the
    // answer at false.
    const Case cases[] = {
        { "closed early", { opened, started }, false },
        { "ended without a rewarded notice", { opened, started, ended }, true },
        { "rewarded", { opened, started, rewarded }, true },
        { "show failed after the rewarded notice", { opened, rewarded, failed }, false },
        { "rewarded after a show failure", { failed, rewarded }, true },
    };
    int videos = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        switchboard.clear();
        RequestVideo();
        ++videos;
        EXPECT_EQ(SaveManager::TotalVideoAd(), videos);
        for (auto notice : c.notices)
            notice(sdk.notifications);
        EXPECT_TRUE(results.empty()) << "the callback waits for the closed notification";
        EXPECT_TRUE(Ads().IsPending());
        // Closed is sent twice on purpose: the callback is used up by the first, so results must
        // hold one answer and the loading panel must close once.
        sdk.notifications.rewardedVideoAdClosed();
        sdk.notifications.rewardedVideoAdClosed();
        EXPECT_EQ(results, std::vector<bool> { c.earned });
        EXPECT_FALSE(Ads().IsPending());
        EXPECT_EQ(switchboard, (std::vector<std::string> { "OpenADLoadingPanel", "CloseADLoadingPanel" }));
    }
    EXPECT_EQ(sdk.Count("ShowRewardedVideo"), videos);
}

// A request made while another is pending takes over the single callback slot, so the first caller
// is dropped without an answer. Both requests still count towards RewardedRequests.
TEST_F(MaxAdsTest, MaxAds_ASecondRequestReplacesTheFirstCallback)
{
    std::vector<std::string> heard;
    Ads().ShowRewardedAd(
        [&](bool earned) { heard.push_back(std::string("first ") + (earned ? "true" : "false")); });
    sdk.notifications.rewardedVideoAdRewarded({});
    Ads().ShowRewardedAd(
        [&](bool earned) { heard.push_back(std::string("second ") + (earned ? "true" : "false")); });
    sdk.notifications.rewardedVideoAdClosed();
    // The new request starts unearned: the first video's reward does not carry over.
    EXPECT_EQ(heard, (std::vector<std::string> { "second false" }));
    EXPECT_EQ(Ads().RewardedRequests(), 2);
}

TEST_F(MaxAdsTest, MaxAds_NoVideoShowsAdNotReadyAndAnswersFalseAtOnce)
{
    sdk.videoAvailable = false;
    RequestVideo();
    EXPECT_EQ(results, std::vector<bool> { false });
    // The tip opens while the loading panel is still up, and the panel closes last. The request is
    // answered without reaching the SDK's show call, so it leaves the video total at 0.
    EXPECT_EQ(switchboard,
        (std::vector<std::string> {
            "OpenADLoadingPanel", "OpenTipPanel Ad not ready auto", "CloseADLoadingPanel" }));
    EXPECT_EQ(SaveManager::TotalVideoAd(), 0);
    EXPECT_EQ(sdk.Count("ShowRewardedVideo"), 0);
    EXPECT_FALSE(Ads().IsPending());
}

TEST_F(MaxAdsTest, MaxAds_InterstitialCountsDownThreeTwoOneThenShows)
{
    WaitInterstitialPanel& panel = MakeCountdownPanel();
    engine.Step(); // the panel's first frame hides it
    ASSERT_FALSE(panel.gameObject().ActiveSelf());

    Ads().ShowInterstitial([this](bool shown) { results.push_back(shown); });
    EXPECT_TRUE(panel.gameObject().ActiveSelf());
    EXPECT_EQ(panel.text->GetText(), "3");
    EXPECT_FLOAT_EQ(panel.image->fillAmount, 1);

    int frames = 0;
    // The cap of 1000 frames ends the loop if the panel fails to hide; the frame count below then
    // fails instead of the test hanging.
    while (panel.gameObject().ActiveSelf() && frames < 1000) {
        engine.Step();
        ++frames;
        float fill = panel.image->fillAmount;
        if (!panel.gameObject().ActiveSelf())
            break;
        // The fill drops by 0.3 a second, so the text should turn to 2 after 0.4 / 0.3 s, about
        // frame 80, and to 1 after 0.7 / 0.3 s, about frame 140.
        const char* expected = fill <= 0.3f ? "1" : fill <= 0.6f ? "2" : "3";
        ASSERT_EQ(panel.text->GetText(), expected) << "fill " << fill;
    }
    // 1 / 0.3 s at 60 frames a second.
    EXPECT_NEAR(frames, 200, 1);
    EXPECT_EQ(sdk.Count("ShowInterstitial"), 1);
    EXPECT_TRUE(results.empty()) << "the caller hears only when the interstitial closes";
    sdk.calls.clear();
    sdk.notifications.interstitialAdClosed();
    EXPECT_EQ(results, std::vector<bool> { true });
    EXPECT_EQ(sdk.calls, std::vector<std::string> { "LoadInterstitial" });
}

// With nothing to show, the caller is answered false inside the request and the panel stays
// hidden. The one SDK call is a new load, so a later request has a chance.
TEST_F(MaxAdsTest, MaxAds_NoInterstitialAnswersFalseWithoutTheCountdown)
{
    WaitInterstitialPanel& panel = MakeCountdownPanel();
    engine.Step();
    sdk.interstitialReady = false;
    Ads().ShowInterstitial([this](bool shown) { results.push_back(shown); });
    EXPECT_EQ(results, std::vector<bool> { false });
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
    EXPECT_FALSE(panel.isRun);
    EXPECT_EQ(sdk.calls, std::vector<std::string> { "LoadInterstitial" });
}

TEST_F(MaxAdsTest, MaxAds_FailedInterstitialLoadsTheNextAndKeepsTheCallerWaiting)
{
    MakeCountdownPanel();
    Ads().ShowInterstitial([this](bool shown) { results.push_back(shown); });
    // Four seconds outlast the countdown of about 3.3 s, so the SDK has been asked to show before
    // the failure is raised.
    engine.RunFor(4);
    sdk.calls.clear();
    sdk.notifications.interstitialAdShowFailed({ 509, "no fill" });
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Ads().IsPending());
    EXPECT_EQ(sdk.calls, std::vector<std::string> { "LoadInterstitial" });
}

TEST_F(MaxAdsTest, WaitInterstitialPanel_CountdownAskedBeforeItsFirstFrameStillRuns)
{
    // The switchboard hides every panel at start-up, before the panel's first frame.
    WaitInterstitialPanel& panel = MakeCountdownPanel();
    panel.gameObject().SetActive(false);
    bool done = false;
    // The countdown starts on a panel whose first frame is still to come, and that frame, which
    // otherwise hides the panel, must not cut the countdown short.
    panel.UpdateCountdown([&] { done = true; });
    engine.RunFor(4);
    EXPECT_TRUE(done);
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
}

TEST_F(MaxAdsTest, MaxAds_OfferwallCreditsAddOnlyWellFormedCredits)
{
    struct Case {
        std::map<std::string, std::string> entries;
        int total; // credits after the notification
    };
    // The rows share one running total: 250, then 250 + 100 = 350, where it stays. A credit has to
    // be a whole non-negative number that fits: 12x has a tail, and 99999999999 is above the
    // 32-bit limit of 2147483647. The totalCredits entry is ignored, both beside credits and
    // alone.
    const Case cases[] = {
        { { { "credits", "250" }, { "totalCredits", "9999" } }, 250 },
        { { { "credits", "100" } }, 350 },
        { { { "credits", "abc" } }, 350 },
        { { { "credits", "12x" } }, 350 },
        { { { "credits", "" } }, 350 },
        { { { "credits", "-40" } }, 350 },
        { { { "credits", "99999999999" } }, 350 },
        { { { "totalCredits", "500" } }, 350 },
    };
    for (const auto& c : cases) {
        sdk.notifications.offerwallAdCredited(c.entries);
        EXPECT_EQ(OfferwallCredits::TotalCredits(), c.total);
    }
    EXPECT_EQ(engine::PlayerPrefs::Store().GetInt("TotalCredits"), 350);
}

TEST_F(MaxAdsTest, MaxAds_ForwardsPauseAndTheOfferwall)
{
    Ads().OnApplicationPause(true);
    Ads().OnApplicationPause(false);
    Ads().ShowOfferwall();
    EXPECT_EQ(sdk.calls, (std::vector<std::string> { "Pause true", "Pause false", "ShowOfferwall" }));
}

// The ad front over the simulated SDK, headless, as the game runs it.
TEST(MaxAdsOverSimulatedSdk, MaxAds_VideoOutcomesOverVirtualTime)
{
    using platform::SimulatedAdSdk;
    struct Case {
        SimulatedAdSdk::Rewarded mode;
        // Optional, so that a callback that was not called differs from one that heard false.
        std::optional<bool> heard;
    };
    const Case cases[] = {
        { SimulatedAdSdk::Rewarded::Earn, true },
        { SimulatedAdSdk::Rewarded::End, true },
        { SimulatedAdSdk::Rewarded::Skip, false },
        { SimulatedAdSdk::Rewarded::Fail, false },
        { SimulatedAdSdk::Rewarded::Unavailable, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SimulatedAdSdk::NameOf(c.mode)));
        engine::Engine engine;
        engine::PlayerPrefs::Install(engine, std::make_unique<engine::MemoryStore>());
        MaxAds::ResetForTests();
        AdsSettings settings;
        settings.appKey = "1a2b3c4d5";
        AdsSettings::Set(settings);
        auto& sdk = SimulatedAdSdk::Install(engine, settings.sdk);
        // The video lasts 3 s of engine time. After 1 s the playing modes must still be silent,
        // and after 4 s in total each mode must have answered; Unavailable is left out of the
        // early check and Fail may answer early.
        sdk.SetBehaviour({ c.mode, SimulatedAdSdk::Interstitial::Ready, 3 });
        MaxAds::Instance().Init();
        engine.Step();

        std::optional<bool> heard;
        MaxAds::Instance().ShowRewardedAd([&](bool earned) { heard = earned; });
        if (c.mode != SimulatedAdSdk::Rewarded::Unavailable) {
            engine.RunFor(1);
            EXPECT_FALSE(heard && c.mode != SimulatedAdSdk::Rewarded::Fail)
                << "answered before the video ended";
        }
        engine.RunFor(3);
        EXPECT_EQ(heard, c.heard);
        // The callback refers to heard and the SDK to this pass's engine, both of which end with
        // the loop body, so MaxAds is reset first.
        MaxAds::ResetForTests();
    }
    AdsSettings::Set({});
}

} // namespace
