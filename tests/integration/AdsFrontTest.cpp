/*
 * Runs the game headless and checks what a caller hears from an ad request, what the store counts
 * and what the state snapshot shows meanwhile. SetUp brings a session past start-up; Do, Frames,
 * Wait and State then talk to it in JSON commands, while the requests go straight to the MaxAds
 * instance. Where a test uses the "ads" op to choose the outcome, it sends it before the request.
 * No frame runs between commands, so a check made right after a request sees what the call itself
 * did. Services and ad settings outlive a session, so SetUp and TearDown clear them.
 */
#include "GameSession.h"
#include "RunServices.h"
#include "ads/AdsSettings.h"
#include "ads/MaxAds.h"
#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/GameSettings.h"
#include "data/TableManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "scenes/AdsBuilder.h"
#include "scenes/EffectsBuilder.h"
#include "scenes/PanelsBuilder.h"
#include "scenes/Scenes.h"
#include "scenes/TableBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

using nlohmann::json;

namespace {

// The ad front in the running game, headless, driven through the automation protocol. Requests are
// made the way the game's features make them, by calling the ad front.
class AdsFront : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the session is built, so that it does not start with services left by an
        // earlier test.
        ResetRunServices();
        session = std::make_unique<GameSession>(3);
        auto& host = session->Host();
        GameSettings::Set(host.Settings().Text("feedback/address"), host.Settings().Text("storePage/host"));
        // The host fills the ad settings at start-up; a host that does not yet is stood in for here.
        if (!AdsSettings::Current().loaded) {
            // A fatal failure in SetUp also keeps the test body from running, so no test goes on
            // with settings that did not load.
            std::string error;
            ASSERT_TRUE(AdsSettings::Load(host.Settings().Root(), true, error)) << error;
        }
        // The ad front is looked for only after 8.6 seconds of game time, 2.1 and then 6.5.
        Wait(2.1);
        Wait(6.5);
        ASSERT_TRUE(State()["ads"].is_object()) << "the switchboard did not start the ad front";
    }

    void TearDown() override
    {
        // The session is destroyed before the services are reset, and the ad settings go back to a
        // default value so that none carry over into the next test.
        session.reset();
        ResetRunServices();
        AdsSettings::Set({});
    }

    json Do(const json& command) { return session->Do(command); }
    void Frames(int n) { Do({ { "op", "frames" }, { "n", n } }); }
    void Wait(double s) { Do({ { "op", "wait" }, { "s", s } }); }
    json State() { return session->State(); }
    json Ads() { return State()["ads"]; }
    // A key that the store does not hold reads as 0, so a test can take a baseline before the
    // first write. A text value would make get throw.
    int64_t StoreInt(const char* key)
    {
        json store = State()["store"];
        return store.contains(key) ? store[key].get<int64_t>() : 0;
    }

    // A rewarded request whose answer lands in heard.
    void RequestVideo(std::optional<bool>& heard)
    {
        // The callback keeps a reference to heard, so the caller's optional must outlive the
        // answer. Empty means no answer yet, which is not the same as an answer of false.
        MaxAds::Instance().ShowRewardedAd([&heard](bool earned) { heard = earned; });
    }

    std::unique_ptr<GameSession> session;
};

// The four outcomes share one session, so the counts build up: the video total rises by one for
// each case, skipped and failed ones included, and the request count ends at 4.
TEST_F(AdsFront, AdsFront_RewardedVideoAnswersAsTheSdkBehaves)
{
    struct Case {
        const char* rewarded;
        bool earned;
    };
    const Case cases[] = { { "earn", true }, { "end", true }, { "skip", false }, { "fail", false } };
    int64_t videos = StoreInt("SO_TotalVideoAd");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rewarded);
        Do({ { "op", "ads" }, { "rewarded", c.rewarded }, { "video_s", 2 } });
        std::optional<bool> heard;
        RequestVideo(heard);
        EXPECT_TRUE(Ads()["pending"]);
        // Thirty frames are half a second, well inside the two-second video.
        Frames(30);
        // A failing video may answer before its length is up, so only the other outcomes must
        // still be silent here.
        if (std::string_view(c.rewarded) != "fail") {
            EXPECT_FALSE(heard) << "answered while the video was still playing";
        }
        // With the half second above this makes three seconds, past the end of the video.
        Wait(2.5);
        // An empty optional equals neither true nor false, so this also proves that an answer
        // came.
        EXPECT_EQ(heard, c.earned);
        EXPECT_FALSE(Ads()["pending"]);
        EXPECT_EQ(StoreInt("SO_TotalVideoAd"), ++videos);
        // A panel that the snapshot does not list counts as closed.
        EXPECT_EQ(State()["panels"].value("ADLoadingPanel", false), false);
    }
    EXPECT_EQ(Ads()["rewardedRequests"], 4);
}

TEST_F(AdsFront, AdsFront_VideoClosedEarlyByThePlayerEarnsNothing)
{
    // Thirty seconds cannot run out in the three waited below, so the answer has to come from the
    // close button. Left to finish, "earn" would answer true.
    Do({ { "op", "ads" }, { "rewarded", "earn" }, { "video_s", 30 } });
    std::optional<bool> heard;
    RequestVideo(heard);
    Wait(3);
    EXPECT_EQ(Ads()["showing"], "video");
    json screenshot = Do({ { "op", "screenshot" }, { "path", (session->DataDir() / "video.png").string() } });
    EXPECT_TRUE(std::filesystem::exists(session->DataDir() / "video.png"));
    Do({ { "op", "press" }, { "button", "AdVideoClose" } });
    Frames(1);
    EXPECT_EQ(heard, false);
    EXPECT_EQ(Ads()["showing"], nullptr);
}

TEST_F(AdsFront, AdsFront_NoVideoShowsAdNotReadyForThreeSeconds)
{
    Do({ { "op", "ads" }, { "rewarded", "unavailable" } });
    int64_t videos = StoreInt("SO_TotalVideoAd");
    std::optional<bool> heard;
    RequestVideo(heard);
    // No frame has run since the request, so the answer came from within the call.
    EXPECT_EQ(heard, false);
    Frames(1);
    json tip = State()["tip"];
    ASSERT_TRUE(tip.is_object()) << "the switchboard's tip dialog is not in the scene";
    EXPECT_TRUE(tip["shown"]);
    EXPECT_EQ(tip["text"], "Ad not ready");
    // The two checks lie either side of three seconds: one frame and 2.8 s make about 2.82 s, and
    // 0.4 s more about 3.22 s.
    Wait(2.8);
    EXPECT_TRUE(State()["tip"]["shown"]);
    Wait(0.4);
    EXPECT_FALSE(State()["tip"]["shown"]);
    // A video that never started is not added to the total, although the request itself is counted
    // on the next line.
    EXPECT_EQ(StoreInt("SO_TotalVideoAd"), videos);
    EXPECT_EQ(Ads()["rewardedRequests"], 1);
    EXPECT_FALSE(Ads()["pending"]);
}

TEST_F(AdsFront, AdsFront_ASecondRequestReplacesTheFirstCallback)
{
    Do({ { "op", "ads" }, { "rewarded", "earn" }, { "video_s", 2 } });
    std::optional<bool> first;
    std::optional<bool> second;
    RequestVideo(first);
    Frames(10);
    // The video is playing, so the second request finds none and is answered at once.
    RequestVideo(second);
    EXPECT_EQ(second, false);
    // Long enough for the two-second video of the first request to finish, so its callback had
    // every chance to be called.
    Wait(3);
    EXPECT_FALSE(first) << "a replaced callback is never called";
    EXPECT_FALSE(Ads()["pending"]);
}

TEST_F(AdsFront, AdsFront_InterstitialCountsDownThenShows)
{
    std::optional<bool> heard;
    MaxAds::Instance().ShowInterstitial([&heard](bool shown) { heard = shown; });
    // Read before any frame has run: the request itself opens the panel at "3".
    json countdown = Ads()["countdown"];
    EXPECT_TRUE(countdown["shown"]);
    EXPECT_EQ(countdown["text"], "3");
    EXPECT_EQ(State()["panels"]["WaitInterstitialPanel"], true);
    bool sawTwo = false;
    bool sawOne = false;
    // Four frames a step drain the fill by 0.02, fine enough to see each digit at its threshold.
    for (int step = 0; step < 100; ++step) {
        // The loop is capped at 100 steps, or 400 frames, so a countdown that never ends fails the
        // check after the loop instead of hanging.
        Frames(4);
        countdown = Ads()["countdown"];
        if (!countdown["shown"])
            break;
        double fill = countdown["fill"];
        // A threshold belongs to the lower digit: a fill of 0.62 reads "3", 0.6 reads "2" and 0.3
        // reads "1".
        std::string expected = fill <= 0.3 ? "1" : fill <= 0.6 ? "2" : "3";
        ASSERT_EQ(countdown["text"], expected) << "at fill " << fill;
        sawTwo |= expected == "2";
        sawOne |= expected == "1";
    }
    // Without this a countdown that jumped from "3" to hidden would pass the loop.
    EXPECT_TRUE(sawTwo && sawOne);
    EXPECT_FALSE(countdown["shown"]);
    EXPECT_EQ(countdown["fill"], 0.0);
    Frames(1);
    EXPECT_EQ(Ads()["showing"], "interstitial");
    EXPECT_FALSE(heard) << "the caller hears only when the interstitial closes";
    Wait(2.5);
    EXPECT_EQ(heard, true);
    EXPECT_EQ(Ads()["interstitialRequests"], 1);
}

TEST_F(AdsFront, AdsFront_NoInterstitialAnswersFalseWithoutThePanel)
{
    Do({ { "op", "ads" }, { "interstitial", "none" } });
    std::optional<bool> heard;
    MaxAds::Instance().ShowInterstitial([&heard](bool shown) { heard = shown; });
    // Answered within the call, with no countdown to wait for.
    EXPECT_EQ(heard, false);
    Frames(5);
    EXPECT_FALSE(Ads()["countdown"]["shown"]);
    EXPECT_EQ(State()["panels"]["WaitInterstitialPanel"], false);
    EXPECT_FALSE(Ads()["pending"]);
}

TEST_F(AdsFront, AdsFront_OfferwallCreditOpPaysTheCredits)
{
    // What lands in the store is the credits, not the total: 9999 is sent along and 250 arrives.
    Do({ { "op", "offerwall_credit" }, { "credits", 250 }, { "total", 9999 } });
    EXPECT_EQ(StoreInt("TotalCredits"), 0) << "the notice arrives with the next frame";
    Frames(1);
    EXPECT_EQ(StoreInt("TotalCredits"), 250);
    Do({ { "op", "offerwall_credit" }, { "credits", 100 } });
    Frames(1);
    EXPECT_EQ(StoreInt("TotalCredits"), 350);

    for (const char* bad : { R"({"op":"offerwall_credit"})", R"({"op":"offerwall_credit","credits":"5"})",
             R"({"op":"offerwall_credit","credits":5,"total":1.5})" }) {
        json reply = session->Raw(bad);
        EXPECT_FALSE(reply["ok"]) << bad;
        EXPECT_TRUE(reply["error"].is_string());
    }
    // A notice takes a frame to arrive, so one wrongly queued by a refused line would show in the
    // check below.
    Frames(1);
    EXPECT_EQ(StoreInt("TotalCredits"), 350);
}

TEST_F(AdsFront, AdsFront_OfferwallScreenOffersPayCredits)
{
    MaxAds::Instance().ShowOfferwall();
    Frames(1);
    EXPECT_EQ(Ads()["showing"], "offerwall");
    Do({ { "op", "press" }, { "button", "Offer2" } });
    Frames(1);
    EXPECT_EQ(StoreInt("TotalCredits"), 250);
    Do({ { "op", "press" }, { "button", "OfferwallClose" } });
    // No frame is run after the press, so the screen must be gone by the time the reply comes
    // back.
    EXPECT_EQ(Ads()["showing"], nullptr);
}

TEST_F(AdsFront, AdsFront_AdsOpChecksEveryFieldBeforeChangingAnything)
{
    json reply
        = Do({ { "op", "ads" }, { "rewarded", "skip" }, { "interstitial", "none" }, { "video_s", 4 } });
    EXPECT_EQ(reply["rewarded"], "skip");
    EXPECT_EQ(reply["interstitial"], "none");
    EXPECT_EQ(reply["video_s"], 4.0);
    // The second and third lines pair a valid "ready" with a bad field. Applying fields one by one
    // would let "ready" through before the refusal, and the last check would find it.
    for (const char* bad :
        { R"({"op":"ads"})", R"({"op":"ads","rewarded":"sometimes","interstitial":"ready"})",
            R"({"op":"ads","interstitial":"ready","video_s":-1})", R"({"op":"ads","rewarded":1})" }) {
        json answer = session->Raw(bad);
        EXPECT_FALSE(answer["ok"]) << bad;
    }
    // The reply lists the values in force, so a command that names only video_s also reads back
    // the other two.
    reply = Do({ { "op", "ads" }, { "video_s", 4 } });
    EXPECT_EQ(reply["rewarded"], "skip");
    EXPECT_EQ(reply["interstitial"], "none");
}

} // namespace
