/*
 * Checks which notifications the simulated advert SDK sends, in what order and in which frame, for
 * each outcome it can be set to. The fixture installs the SDK in an engine of its own and notes
 * each recorded notification with its frame number. Tests make a request, move the engine's
 * virtual time on and compare the notes; the step matters, since a request only queues its
 * notifications for the next frame. Without a screen adverts run and close by themselves, while
 * the test with a screen builds a second, interactive SDK whose adverts wait for the player.
 */
#include "platform/SimulatedAdSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "platform/SimulatedAdScreen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using platform::AdError;
using platform::AdPlacement;
using platform::SimulatedAdSdk;

namespace {

// Every notification the SDK delivers, by name, in order, with the frame it arrived in.
class SimulatedAdSdkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SimulatedAdSdk::Settings settings;
        // The timings in the tests rest on this length: the countdown passes one whole second at 1
        // s and the video ends at 2 s.
        settings.behaviour.videoSeconds = 2;
        sdk = &SimulatedAdSdk::Install(engine, settings);
        auto& n = sdk->notifications;
        // Builds a handler for notifications without arguments. The name is moved into the inner
        // lambda, so each handler owns its text after this call has returned.
        auto record = [this](std::string name) { return [this, name = std::move(name)] { Note(name); }; };
        n.rewardedVideoAdOpened = record("opened");
        n.rewardedVideoAdStarted = record("started");
        n.rewardedVideoAdEnded = record("ended");
        n.rewardedVideoAdRewarded = [this](const AdPlacement&) { Note("rewarded"); };
        n.rewardedVideoAdShowFailed = [this](const AdError&) { Note("showFailed"); };
        n.rewardedVideoAdClosed = record("closed");
        n.interstitialAdReady = record("interstitialReady");
        n.interstitialAdLoadFailed = [this](const AdError&) { Note("interstitialLoadFailed"); };
        n.interstitialAdOpened = record("interstitialOpened");
        n.interstitialAdShowSucceeded = record("interstitialShown");
        n.interstitialAdShowFailed = [this](const AdError&) { Note("interstitialShowFailed"); };
        n.interstitialAdClosed = record("interstitialClosed");
        n.offerwallOpened = record("offerwallOpened");
        n.offerwallClosed = record("offerwallClosed");
        n.offerwallAdCredited = [this](const std::map<std::string, std::string>& entries) {
            // Noted as amount/total, so "credited 50/150" is a credit of 50 that brings the total
            // to 150. A missing entry makes at() throw and the test fail.
            Note("credited " + entries.at("credits") + "/" + entries.at("totalCredits"));
        };
    }

    void Note(const std::string& name)
    {
        // Both lists grow together, so frames[i] belongs to seen[i]. A test that reads frames has
        // to clear both at once.
        seen.push_back(name);
        frames.push_back(engine.frameCount);
    }

    void Initialise()
    {
        sdk->SetClientSideCallbacks(true);
        sdk->Init("1a2b3c4d5");
        // The step delivers what initialising queued, and the lists are then emptied, so a test
        // sees only the notifications it causes itself.
        engine.Step();
        seen.clear();
        frames.clear();
    }

    engine::Engine engine;
    SimulatedAdSdk* sdk = nullptr;
    std::vector<std::string> seen;
    std::vector<int64_t> frames;
};

TEST_F(SimulatedAdSdkTest, SimulatedAdSdk_DeliversNotificationsAtTheStartOfTheNextFrame)
{
    Initialise();
    // Taken before the request, so that delivery can be pinned to exactly one frame later.
    int64_t asked = engine.frameCount;
    sdk->ShowRewardedVideo();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(sdk->QueuedNotifications(), 2u);
    engine.Step();
    ASSERT_EQ(seen, (std::vector<std::string> { "opened", "started" }));
    EXPECT_EQ(frames.front(), asked + 1);
}

// A window resting between frames wakes for the notifications queued, for each whole second of the
// video's countdown and for its end, and rests for good once nothing is shown.
TEST_F(SimulatedAdSdkTest, SimulatedAdSdk_WakesARestingWindowForWhatItShowsNext)
{
    Initialise();
    sdk->ShowRewardedVideo();
    EXPECT_TRUE(sdk->HasWorkNextFrame()) << "the notifications wait for the next frame";
    engine.Step();
    EXPECT_FALSE(sdk->HasWorkNextFrame());
    // At most about one frame of the countdown has passed, so the next whole second is 1 s away,
    // give or take 1/60 s.
    EXPECT_NEAR(engine.SecondsUntilWork(), 1.0, 1.0 / 60 + 1e-9) << "the countdown's next whole second";
    // This brings the 2 s video a little past 1.5 s. No whole second is left before the end, so
    // the next wake-up is the end itself, less than half a second away.
    engine.RunFor(1.5);
    EXPECT_GT(engine.SecondsUntilWork(), 0);
    EXPECT_LT(engine.SecondsUntilWork(), 0.5 + 1e-9) << "the video's end";
    engine.RunFor(1);
    ASSERT_FALSE(sdk->IsShowingVideo());
    // Gives the closing notifications their frames first; infinity then means that nothing at all
    // is scheduled.
    engine.RunFrames(2);
    EXPECT_EQ(engine.SecondsUntilWork(), std::numeric_limits<double>::infinity());
}

TEST_F(SimulatedAdSdkTest, SimulatedAdSdk_RewardedVideoFollowsItsBehaviourOverVirtualTime)
{
    struct Case {
        SimulatedAdSdk::Rewarded mode;
        std::vector<std::string> notices;
        double closedAfter; // seconds of the 2 s video
    };
    // Earn gives the reward without an "ended", and End the reverse. Skip closes halfway with
    // neither, and Fail never opens but still sends "closed".
    const Case cases[] = {
        { SimulatedAdSdk::Rewarded::Earn, { "opened", "started", "rewarded", "closed" }, 2 },
        { SimulatedAdSdk::Rewarded::End, { "opened", "started", "ended", "closed" }, 2 },
        { SimulatedAdSdk::Rewarded::Skip, { "opened", "started", "closed" }, 1 },
        { SimulatedAdSdk::Rewarded::Fail, { "showFailed", "closed" }, 0 },
    };
    Initialise();
    // The cases share one SDK, so each must leave it with no video showing and a new one available
    // for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SimulatedAdSdk::NameOf(c.mode)));
        seen.clear();
        frames.clear();
        sdk->SetBehaviour({ c.mode, SimulatedAdSdk::Interstitial::Ready, 2 });
        ASSERT_TRUE(sdk->IsRewardedVideoAvailable());
        // The last note is "closed", so its frame less this one is the time taken: about 120
        // frames, or 2 s, for Earn. For Fail the expected time is 0, and the one frame of delivery
        // fits in the tolerance of 1.5 frames.
        int64_t asked = engine.frameCount;
        sdk->ShowRewardedVideo();
        // Three seconds cover the longest case, 2 s, with time for its last notifications to
        // arrive.
        engine.RunFor(3);
        EXPECT_EQ(seen, c.notices);
        // Closed within a frame of the expected moment (60 frames a second).
        EXPECT_NEAR(static_cast<double>(frames.back() - asked) / 60, c.closedAfter, 1.5 / 60);
        EXPECT_FALSE(sdk->IsShowingVideo());
    }
}

TEST_F(SimulatedAdSdkTest, SimulatedAdSdk_OffersNothingBeforeInitOrWithABadKey)
{
    EXPECT_FALSE(sdk->IsRewardedVideoAvailable());
    EXPECT_FALSE(sdk->IsInterstitialReady());
    // A refused key leaves the SDK uninitialised, yet the requests below are still answered, each
    // with a failure. No "closed" follows this "showFailed", unlike in the Fail behaviour.
    sdk->Init("not-a-key");
    EXPECT_FALSE(sdk->IsInitialised());
    sdk->ShowRewardedVideo();
    sdk->LoadInterstitial();
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::string> { "showFailed", "interstitialLoadFailed" }));
    sdk->SetBehaviour({ SimulatedAdSdk::Rewarded::Unavailable, SimulatedAdSdk::Interstitial::Ready, 2 });
    // A valid key is accepted after a refused one. The rewarded video stays unavailable because of
    // the behaviour set above, and the interstitial is ready without a load request.
    Initialise();
    EXPECT_FALSE(sdk->IsRewardedVideoAvailable());
    EXPECT_TRUE(sdk->IsInterstitialReady());
}

TEST_F(SimulatedAdSdkTest, SimulatedAdSdk_InterstitialLoadsShowsAndClosesItself)
{
    Initialise();
    sdk->LoadInterstitial();
    engine.Step();
    sdk->ShowInterstitial();
    // Showing uses up the loaded interstitial at once, before any notification is delivered.
    EXPECT_FALSE(sdk->IsInterstitialReady());
    // The extra 0.1 s, six frames, leaves room for the closing notification to be delivered.
    engine.RunFor(SimulatedAdSdk::kInterstitialSeconds + 0.1);
    EXPECT_EQ(seen,
        (std::vector<std::string> {
            "interstitialReady", "interstitialOpened", "interstitialShown", "interstitialClosed" }));

    seen.clear();
    sdk->SetBehaviour({ SimulatedAdSdk::Rewarded::Earn, SimulatedAdSdk::Interstitial::None, 2 });
    EXPECT_FALSE(sdk->IsInterstitialReady());
    // Both requests fall in one frame and both fail, and the failures arrive in the order of the
    // requests.
    sdk->LoadInterstitial();
    sdk->ShowInterstitial();
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::string> { "interstitialLoadFailed", "interstitialShowFailed" }));
}

TEST_F(SimulatedAdSdkTest, SimulatedAdSdk_OfferwallCreditsWaitForClientCallbacksOrARequest)
{
    sdk->notifications.rewardedVideoAvailabilityChanged = nullptr;
    // Client callbacks are still off here, so a credit is held until it is asked for.
    sdk->CreditOfferwall(100);
    sdk->GetOfferwallCredits();
    engine.Step();
    EXPECT_TRUE(seen.empty());
    // A request made before Init is answered by Init.
    sdk->Init("ABCDEF012");
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::string> { "credited 100/100" }));

    seen.clear();
    // The total runs on while the amount holds only what is new: 50 after the 100 already
    // delivered is reported as 50/150.
    sdk->CreditOfferwall(50);
    engine.Step();
    EXPECT_TRUE(seen.empty());
    sdk->GetOfferwallCredits();
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::string> { "credited 50/150" }));

    seen.clear();
    sdk->SetClientSideCallbacks(true);
    // A total given explicitly replaces the running one: 9999 is reported, not 150 + 250 = 400.
    sdk->CreditOfferwall(250, 9999);
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::string> { "credited 250/9999" }));
}

TEST_F(SimulatedAdSdkTest, SimulatedAdSdk_HugeCreditsKeepTheirTotalsAtTheTopInsteadOfWrapping)
{
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    const std::string most = std::to_string(kMost);
    // Held back until asked for, then delivered at once.
    sdk->notifications.rewardedVideoAvailabilityChanged = nullptr;
    sdk->Init("1a2b3c4d5");
    engine.Step();
    seen.clear();
    // The two held credits are delivered as one, so both the amount and the total would pass the
    // largest int64_t. Signed overflow is undefined in C++, so both have to stop at the maximum.
    sdk->CreditOfferwall(kMost);
    sdk->CreditOfferwall(kMost);
    sdk->GetOfferwallCredits();
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::string> { "credited " + most + "/" + most }));

    // Delivered one by one, each credit is passed on as it is and the total stays at the top.
    seen.clear();
    // With callbacks on, credits made in the same frame are no longer merged, and each has its own
    // notification.
    sdk->SetClientSideCallbacks(true);
    sdk->CreditOfferwall(kMost);
    sdk->CreditOfferwall(1);
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::string> { "credited " + most + "/" + most, "credited 1/" + most }));
}

TEST_F(SimulatedAdSdkTest, SimulatedAdSdk_WithAScreenThePlayerClosesTheAdverts)
{
    // A separate engine and SDK, since the fixture's one is not interactive. The local sdk hides
    // the fixture's member of that name.
    engine::Engine windowed;
    SimulatedAdSdk::Settings settings;
    settings.interactive = true;
    settings.behaviour.videoSeconds = 2;
    auto& sdk = SimulatedAdSdk::Install(windowed, settings);
    auto* screen = engine::GameObject::Create("Screen")->AddComponent<platform::SimulatedAdScreen>();
    // The link is needed both ways: the screen passes the player's presses to the SDK, and the SDK
    // is told which screen it has.
    screen->sdk = &sdk;
    sdk.AttachScreen(screen);
    std::vector<std::string> notes;
    sdk.notifications.rewardedVideoAdRewarded = [&](const AdPlacement&) { notes.push_back("rewarded"); };
    sdk.notifications.rewardedVideoAdClosed = [&] { notes.push_back("closed"); };
    sdk.notifications.offerwallAdCredited = [&](const std::map<std::string, std::string>& e) {
        notes.push_back("credited " + e.at("credits"));
    };
    sdk.SetClientSideCallbacks(true);
    sdk.Init("1a2b3c4d5");

    // Closed early: nothing earned.
    sdk.ShowRewardedVideo();
    // Halfway through the 2 s video, so the reward is not yet due when the player closes it.
    windowed.RunFor(1);
    screen->OnVideoClose();
    windowed.Step();
    EXPECT_EQ(notes, (std::vector<std::string> { "closed" }));

    // Watched to the end, the video waits for the player's close.
    notes.clear();
    sdk.ShowRewardedVideo();
    // Well past the end at 2 s: the reward comes without the player, but the closing does not.
    windowed.RunFor(5);
    EXPECT_TRUE(sdk.IsShowingVideo());
    EXPECT_EQ(notes, (std::vector<std::string> { "rewarded" }));
    screen->OnVideoClose();
    windowed.Step();
    EXPECT_EQ(notes, (std::vector<std::string> { "rewarded", "closed" }));

    // The interstitial stays until closed as well.
    sdk.ShowInterstitial();
    windowed.RunFor(5);
    EXPECT_TRUE(sdk.IsShowingInterstitial());
    screen->OnInterstitialClose();
    // The state changes within the call, so no step is needed before this check.
    EXPECT_FALSE(sdk.IsShowingInterstitial());

    notes.clear();
    screen->offers = { { nullptr, 100 }, { nullptr, 250 } };
    sdk.ShowOfferwall();
    // Offers are counted from 0, so 1 is the one worth 250. Index 7 lies past the two offers and
    // must credit nothing.
    screen->OnOffer(1);
    screen->OnOffer(7);
    windowed.Step();
    EXPECT_EQ(notes, (std::vector<std::string> { "credited 250" }));
    // Taking an offer does not close the wall.
    EXPECT_TRUE(sdk.IsShowingOfferwall());
}

TEST(SimulatedAdSdkSettings, SimulatedAdSdk_ParsesItsBehaviourNamesAndKeys)
{
    // Each name has to parse back to the mode it came from, so a new mode needs both directions
    // and a place in this list.
    for (auto mode :
        { SimulatedAdSdk::Rewarded::Earn, SimulatedAdSdk::Rewarded::End, SimulatedAdSdk::Rewarded::Skip,
            SimulatedAdSdk::Rewarded::Fail, SimulatedAdSdk::Rewarded::Unavailable })
        EXPECT_EQ(SimulatedAdSdk::ParseRewarded(SimulatedAdSdk::NameOf(mode)), mode);
    // Names are matched by case, and an unknown or empty one gives no value instead of a default.
    EXPECT_FALSE(SimulatedAdSdk::ParseRewarded("Earn"));
    EXPECT_EQ(SimulatedAdSdk::ParseInterstitial("none"), SimulatedAdSdk::Interstitial::None);
    EXPECT_FALSE(SimulatedAdSdk::ParseInterstitial(""));
    // A key is nine hexadecimal digits in either case. The bad ones are empty, one digit short,
    // one too long, and nine characters long with a g or a space among them.
    EXPECT_TRUE(SimulatedAdSdk::IsValidAppKey("0aBc9F123"));
    for (const char* bad : { "", "1a2b3c4d", "1a2b3c4d56", "1a2b3c4dg", "1a2b 3c4d" })
        EXPECT_FALSE(SimulatedAdSdk::IsValidAppKey(bad)) << bad;
    // Zero is outside the range and so is 601, while fractions of a second are allowed.
    EXPECT_FALSE(SimulatedAdSdk::IsValidVideoSeconds(0));
    EXPECT_FALSE(SimulatedAdSdk::IsValidVideoSeconds(601));
    EXPECT_TRUE(SimulatedAdSdk::IsValidVideoSeconds(0.5));
}

} // namespace
