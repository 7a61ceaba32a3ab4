/*
 * Plays the two reward offers, one paid by a rewarded video and one that leads to an interstitial,
 * in a headless game whose reports go to a loopback server. A test sets how the ads behave, shows
 * an offer directly or taps cards until it comes, presses a button, and then compares the ad
 * request counts, the wallet, the touch counter and the reports received. Game waits run through
 * the automation commands, while StepUntil is for what depends on the server's real-time answers.
 * Ad settings and backend addresses outlive a session, so they are reset after each test.
 */
#include "GameSession.h"
#include "ShellSession.h"
#include "ads/AdsSettings.h"
#include "ads/MaxAds.h"
#include "app/GameHost.h"
#include "backend/NetConfig.h"
#include "backend/NoticeHelper.h"
#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "rewards/ADRewardPanel.h"
#include "rewards/StepRewardPanel.h"
#include "scenes/OffersBuilder.h"
#include "scenes/Scenes.h"
#include "shell/ResourcesUI.h"
#include "shell/UIManager.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using nlohmann::json;

namespace {

constexpr std::string_view kPass = "/api/event/pass";

// The headless game past its launch, reporting to a loopback server, with the privacy notice already
// seen so that nothing lies over the table.
class Offers : public ShellSession {
protected:
    void SetUp() override
    {
        // The server's own address is patched into the configuration before launch, so that even
        // the first report of the game arrives here.
        GameSession::Options options = GameSession::With(5, true);
        options.configPatch = { { "backend", { { "urls", { server.BaseUrl() } } } } };
        ASSERT_NO_FATAL_FAILURE(Launch(options));
        ASSERT_TRUE(UIManager::Instance) << "the game scene did not start";
        ASSERT_TRUE(Step()) << "the step reward offer is not in the scene";
        // Once the start report has arrived, reporting is known to work, and a later count of zero
        // passes means that none was sent.
        ASSERT_TRUE(StepUntil([&] { return server.CountOf("/api/event/gamestart") == 1; }));
    }

    // The session ends first, so that the game is no longer running when the settings it uses are
    // put back.
    void TearDown() override
    {
        ShellSession::TearDown();
        AdsSettings::Set({});
        std::string ignored;
        NetAndNoti::NetConfig::SetUrls({}, ignored);
    }

    void Screenshot(const std::string& name)
    {
        // A screenshot never replaces a file, so the last run's picture goes first.
        std::filesystem::remove(::testing::TempDir() + name);
        Do({ { "op", "screenshot" }, { "path", ::testing::TempDir() + name } });
        EXPECT_TRUE(std::filesystem::exists(::testing::TempDir() + name));
    }
    // A missing key reads as 0, so two wallets taken at different times hold the same four keys
    // and can be compared whole.
    [[nodiscard]] json Wallet()
    {
        json store = State()["store"];
        json wallet;
        for (const char* key : { "SO_Gold", "SO_Cash", "SO_GetAmazonTimes", "SO_Keys" })
            wallet[key] = store.value(key, 0);
        return wallet;
    }

    [[nodiscard]] UIManager& Board() { return *UIManager::Instance; }
    // Gives null when the manager, the panel or its component is absent, which lets SetUp fail
    // with a message instead of crashing.
    [[nodiscard]] StepRewardPanel* Step() const
    {
        engine::GameObject* panel
            = UIManager::Instance ? UIManager::Instance->StepRewardPanel.get() : nullptr;
        return panel ? panel->GetComponent<StepRewardPanel>() : nullptr;
    }

    // Frames run until done, within ten seconds of real time: the loopback server answers in real time.
    template <class Predicate> bool StepUntil(Predicate done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the deadline and before any frame, so one that already
        // holds returns true without moving the game on.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            session->Host().Engine().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Replies 200 to every report and keeps what it was sent.
    loopback::LoopbackServer server;
};

TEST_F(Offers, StepReward_NoVideoMakesThreeRequestsFiveSecondsApartThenCloses)
{
    Do({ { "op", "ads" }, { "rewarded", "unavailable" } });
    json wallet = Wallet();
    Board().ShowStepRewardPanel();
    Frames(1);
    Screenshot("step-reward.png");

    Press("adBtn");
    double pressedAt = RealTime();
    std::vector<double> requestTimes;
    bool closedAfterThird = false;
    // The frame limit only ends the loop if the offer stays open; closedAfterThird is then still
    // false and the test fails.
    for (int frame = 0; frame < 15 * 60; ++frame) {
        Frames(1);
        int requests = MaxAds::Instance().RewardedRequests();
        // The request count is sampled once a frame and at most one time is stored per frame. With
        // requests at about 0, 5 and 10 s the list grows to three entries, each measured from the
        // press.
        if (requests > static_cast<int>(requestTimes.size()))
            requestTimes.push_back(RealTime() - pressedAt);
        if (!Board().StepRewardPanel->ActiveSelf()) {
            closedAfterThird = requests == 3;
            break;
        }
    }
    ASSERT_EQ(requestTimes.size(), 3u);
    EXPECT_NEAR(requestTimes[0], 0, 0.1);
    EXPECT_NEAR(requestTimes[1], 5, 0.15);
    EXPECT_NEAR(requestTimes[2], 10, 0.2);
    EXPECT_TRUE(closedAfterThird) << "the offer closes after the third failure, not before";

    // Six seconds is longer than the five between requests, so a fourth request left running after
    // the close would be counted here.
    Wait(6);
    json state = State();
    EXPECT_EQ(state["ads"]["rewardedRequests"], 3);
    EXPECT_FALSE(state["panels"]["StepRewardPanel"]);
    EXPECT_FALSE(state["panels"].value("ADLoadingPanel", false));
    EXPECT_EQ(Wallet(), wallet) << "nothing paid";
    EXPECT_EQ(server.CountOf(kPass), 0u);
}

TEST_F(Offers, StepReward_VideoEarnedOnTheSecondRequestPaysOneDrawNotifiesAndReportsTheLevelPass)
{
    int flyEnds = 0;
    auto counting = EventUtil::Connect<EventEnum::FLY_REWARD_END>([&] { ++flyEnds; });
    Do({ { "op", "ads" }, { "rewarded", "unavailable" } });
    json wallet = Wallet();
    Board().ShowStepRewardPanel();
    Frames(1);
    Press("adBtn");
    Frames(2);
    ASSERT_EQ(MaxAds::Instance().RewardedRequests(), 1);
    // The setting changes after the first request has failed and before the retry five seconds
    // later, so only the second request finds a video.
    Do({ { "op", "ads" }, { "rewarded", "earn" }, { "video_s", 2 } });
    // 5.2 s is past the retry at about 5 s but short of the end of its two-second video at about 7
    // s, so the offer must still be open and no notice moving.
    Wait(5.2);
    ASSERT_EQ(MaxAds::Instance().RewardedRequests(), 2);
    EXPECT_TRUE(Shown("StepRewardPanel")) << "still open while the video plays";
    EXPECT_EQ(NetAndNoti::NoticeHelper::Helper->RunningMoves(), 0);

    ASSERT_TRUE(StepUntil([&] { return !Board().StepRewardPanel->ActiveSelf(); }));
    EXPECT_GT(NetAndNoti::NoticeHelper::Helper->RunningMoves(), 0) << "the notice slides in";
    EXPECT_EQ(Step()->UseNum(), 1);
    ASSERT_TRUE(StepUntil([&] { return server.CountOf(kPass) == 1; }));
    std::vector<std::string> passes = server.Bodies(kPass);
    EXPECT_NE(passes[0].find("by_step"), std::string::npos) << passes[0];
    EXPECT_NE(passes[0].find("event_count=1"), std::string::npos) << passes[0];

    // The drawn reward flies to its counter before the wallet is compared, so the wait leaves time
    // for it to land and for a wrong second flight to show.
    Wait(12);
    EXPECT_EQ(flyEnds, 1) << "one draw, flown once";
    json paid = Wallet();
    // Which reward the draw gives is not fixed here. The test therefore asks that none of the four
    // balances falls and exactly one differs: gold up and the other three equal passes, gold and
    // keys both up fails.
    int changed = 0;
    for (const auto& [key, value] : paid.items()) {
        EXPECT_GE(value.get<int>(), wallet[key].get<int>()) << key;
        changed += value != wallet[key];
    }
    EXPECT_EQ(changed, 1) << paid.dump() << " from " << wallet.dump();
    EXPECT_EQ(MaxAds::Instance().RewardedRequests(), 2) << "no request after the earned video";
    EXPECT_EQ(server.CountOf(kPass), 1u);
    EXPECT_FALSE(Shown("StepRewardPanel"));

    Board().ShowStepRewardPanel();
    Frames(1);
    EXPECT_EQ(Step()->UseNum(), StepRewardPanel::kRetries) << "every showing has its retries back";
}

TEST_F(Offers, StepReward_DecliningSendsNothingAndRestartsTheTouchCounter)
{
    Wait(6);
    ASSERT_TRUE(TouchCardsUntilShown("StepRewardPanel"));
    Press("noThanksBtn");
    double closedAt = RealTime();
    Frames(2);
    EXPECT_FALSE(Shown("StepRewardPanel"));
    EXPECT_EQ(Board().TouchNum(), 0);
    EXPECT_NEAR(Board().TouchTime(), closedAt, 0.1);
    // A reward the card touches turned up has landed by now.
    Wait(4);
    // The wallet is taken only now, after the card rewards have settled, so any change in the next
    // ten seconds would come from the declined offer.
    json wallet = Wallet();
    Wait(10);
    EXPECT_EQ(MaxAds::Instance().RewardedRequests(), 0);
    EXPECT_EQ(NetAndNoti::NoticeHelper::Helper->RunningMoves(), 0);
    EXPECT_EQ(Wallet(), wallet);
    // Give a report on its way the time to arrive before saying that none was sent.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    // Used as a real-time pause that keeps frames running. Its result is not needed, since the
    // condition is met long before the ten-second limit.
    StepUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_EQ(server.CountOf(kPass), 0u);
}

TEST_F(Offers, ADReward_AlternatesWithTheStepRewardAndHidesBeforeTheInterstitialEnds)
{
    Wait(6);
    ASSERT_TRUE(TouchCardsUntilShown("StepRewardPanel"));
    EXPECT_FALSE(Shown("ADRewardPanel"));
    Press("noThanksBtn");
    Frames(2);

    // The ad offer's picture follows the last pieces item, so a known one is set before the offer
    // opens and its sprite can be checked below.
    PiecesItem prize;
    prize.type = "dyson";
    DataManager::Instance().lastPiecesItem = prize;
    Wait(14.5);
    ASSERT_TRUE(TouchCardsUntilShown("ADRewardPanel")) << "the ad offer comes second";
    EXPECT_FALSE(Shown("StepRewardPanel"));
    auto* offer = Board().ADRewardPanel->GetComponent<ADRewardPanel>();
    ASSERT_TRUE(offer);
    // Bottom is above 0 during the slide and exactly 0 at rest, so the two checks around the wait
    // show that the panel moves and then settles.
    EXPECT_GT(offer->Bottom(), 0) << "still sliding in";
    Wait(0.6);
    EXPECT_EQ(offer->Bottom(), 0);
    ASSERT_TRUE(ResourcesUI::Instance);
    EXPECT_EQ(offer->icon->sprite, ResourcesUI::Instance->GetPieces("dyson"));
    Screenshot("ad-offer.png");

    Press("OnClickADBtn");
    double pressedAt = RealTime();
    // Read straight after the press: the panel is already hidden while the advert is still
    // pending, which proves that hiding does not wait for the advert to end.
    json state = State();
    EXPECT_FALSE(state["panels"]["ADRewardPanel"]);
    EXPECT_EQ(state["ads"]["interstitialRequests"], 1);
    EXPECT_TRUE(state["ads"]["pending"]) << "the interstitial has not finished";
    Frames(1);
    EXPECT_EQ(Board().TouchNum(), 0) << "the counter starts again when the offer hides";
    EXPECT_NEAR(Board().TouchTime(), pressedAt, 0.1);

    Wait(12);
    state = State();
    EXPECT_FALSE(state["ads"]["pending"]) << "the interstitial has finished by now";
    EXPECT_FALSE(state["panels"]["ADRewardPanel"]);
    EXPECT_EQ(MaxAds::Instance().RewardedRequests(), 0) << "the ad offer asks for no video";
}

TEST_F(Offers, ADReward_CloseButtonHidesWithoutAnAdvert)
{
    // Shown directly rather than through card touches, so neither the pacing nor the turn of the
    // step offer matters here.
    Board().ShowADRewardPanel();
    Wait(0.6);
    Press("ADRewardPanel/OnCloseBtn");
    Frames(1);
    EXPECT_FALSE(Shown("ADRewardPanel"));
    Wait(5);
    json ads = State()["ads"];
    EXPECT_EQ(ads["interstitialRequests"], 0);
    EXPECT_EQ(ads["rewardedRequests"], 0);
}

} // namespace
