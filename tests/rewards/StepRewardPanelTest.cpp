#include "rewards/StepRewardPanel.h"

#include "RewardsFixture.h"
#include "data/SaveManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

class StepRewardPanelTest : public RewardsFixture {
protected:
    StepRewardPanelTest()
    {
        // One row paying a fixed 50 gold, so every draw is known.
        CollectData row;
        row.threshold = 1'000'000;
        row.goldRewardMin = row.goldRewardMax = 50;
        row.goldWeightRegion = row.cashWeightRegion = row.amazonWeightRegion = row.keysWeightRegion = 100;
        TableManager::Instance().collectList = { row };

        panelObject = GameObject::Create("StepRewardPanel");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<StepRewardPanel>();
        panel->adBtn = GameObject::Create("adBtn", &panelObject->transform())->AddComponent<engine::Button>();
        panel->noThanksBtn
            = GameObject::Create("noThanksBtn", &panelObject->transform())->AddComponent<engine::Button>();
        panel->calls = {
            .showRewardedAd =
                [this](std::function<void(bool)> onDone) {
                    requestTimes.push_back(engine::Time::RealtimeSinceStartup());
                    if (answerLater) {
                        pending = std::move(onDone);
                        return;
                    }
                    bool earned = !answers.empty() && answers.front();
                    if (!answers.empty())
                        answers.pop_front();
                    onDone(earned);
                },
            .showNotice = [this] { asked.push_back("ShowNotice"); },
            .sendLevelPassEvent =
                [this](std::string_view lvType, int levelIndex, bool isBoss, int scoreGet, int eventCount) {
                    asked.push_back("SendLevelPassEvent " + std::string(lvType) + " "
                        + std::to_string(levelIndex) + " " + std::to_string(isBoss) + " "
                        + std::to_string(scoreGet) + " " + std::to_string(eventCount));
                },
            .closeADLoadingPanel = [this] { asked.push_back("CloseADLoadingPanel"); },
        };
    }

    void Show()
    {
        panelObject->SetActive(true);
        engine.RunFrames(1);
    }

    // Presses the video button and lets up to 20 s pass.
    void PressAndWait(double seconds = 20)
    {
        pressedAt = engine::Time::RealtimeSinceStartup();
        panel->OnRewardADBtn();
        engine.RunFor(seconds);
    }

    GameObject* panelObject = nullptr;
    StepRewardPanel* panel = nullptr;
    std::deque<bool> answers;
    bool answerLater = false;
    std::function<void(bool)> pending;
    std::vector<double> requestTimes;
    double pressedAt = 0;
    const std::vector<std::string> kPayment { "ShowNotice", "SendLevelPassEvent by_step 0 0 0 1" };
};

TEST_F(StepRewardPanelTest, StepReward_NoVideoAsksThreeTimesFiveSecondsApartThenCloses)
{
    Show();
    PressAndWait();
    ASSERT_EQ(requestTimes.size(), 3u);
    EXPECT_NEAR(requestTimes[0] - pressedAt, 0, 0.05);
    EXPECT_NEAR(requestTimes[1] - requestTimes[0], 5, 0.05);
    EXPECT_NEAR(requestTimes[2] - requestTimes[0], 10, 0.1);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_EQ(asked, std::vector<std::string> { "CloseADLoadingPanel" });
    EXPECT_EQ(SaveManager::Gold(), 0);
}

TEST_F(StepRewardPanelTest, StepReward_QuickPressesShareOneChainOfRetries)
{
    Show();
    pressedAt = engine::Time::RealtimeSinceStartup();
    for (int press = 0; press < 3; ++press) {
        panel->OnRewardADBtn();
        engine.RunFrames(10);
    }
    engine.RunFor(1);
    EXPECT_TRUE(panelObject->ActiveSelf()) << "the retries are still to come";
    engine.RunFor(12);
    ASSERT_EQ(requestTimes.size(), 3u);
    EXPECT_NEAR(requestTimes[0] - pressedAt, 0, 0.05);
    EXPECT_NEAR(requestTimes[1] - requestTimes[0], 5, 0.05);
    EXPECT_NEAR(requestTimes[2] - requestTimes[0], 10, 0.1);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_EQ(asked, std::vector<std::string> { "CloseADLoadingPanel" });
}

TEST_F(StepRewardPanelTest, StepReward_AnUnearnedAnswerFromAnEarlierShowingSpendsNoRetry)
{
    answerLater = true;
    Show();
    PressAndWait(1);
    auto earlier = std::exchange(pending, nullptr);
    ASSERT_TRUE(earlier);
    panel->OnNoThanksBtn();
    Show();
    PressAndWait(1);
    ASSERT_TRUE(pending);
    earlier(false);
    engine.RunFor(1);
    EXPECT_EQ(panel->UseNum(), StepRewardPanel::kRetries);
    EXPECT_EQ(requestTimes.size(), 2u) << "no retry started for the closed showing";
    EXPECT_TRUE(panelObject->ActiveSelf());
}

TEST_F(StepRewardPanelTest, StepReward_AnEarnedVideoPaysOneDrawThenNoticeAndLevelPass)
{
    struct Case {
        std::deque<bool> answers;
        size_t requests;
        int useNumAfter;
    };
    for (const Case& c :
        { Case { { true }, 1, 2 }, Case { { false, true }, 2, 1 }, Case { { false, false, true }, 3, 0 } }) {
        SCOPED_TRACE(c.requests);
        SaveManager::Gold(0);
        asked.clear();
        requestTimes.clear();
        answers = c.answers;
        Show();
        PressAndWait();
        EXPECT_EQ(requestTimes.size(), c.requests);
        EXPECT_EQ(SaveManager::Gold(), 50) << "exactly one draw";
        EXPECT_EQ(asked, kPayment);
        EXPECT_FALSE(panelObject->ActiveSelf());
        EXPECT_EQ(panel->UseNum(), c.useNumAfter);
    }
    // Showing the offer again gives the full retries back.
    Show();
    EXPECT_EQ(panel->UseNum(), StepRewardPanel::kRetries);
    EXPECT_TRUE(panel->adBtn->gameObject().ActiveSelf());
    EXPECT_TRUE(panel->noThanksBtn->gameObject().ActiveSelf());
}

TEST_F(StepRewardPanelTest, StepReward_DecliningHidesWithoutRequestPaymentOrReport)
{
    Show();
    panel->OnNoThanksBtn();
    engine.RunFor(12);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_TRUE(requestTimes.empty());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(SaveManager::Gold(), 0);
}

TEST_F(StepRewardPanelTest, StepReward_HidingDuringARetryWaitAbandonsIt)
{
    Show();
    PressAndWait(2);
    ASSERT_EQ(requestTimes.size(), 1u);
    panelObject->SetActive(false);
    engine.RunFor(12);
    EXPECT_EQ(requestTimes.size(), 1u);
    EXPECT_TRUE(asked.empty());
}

TEST_F(StepRewardPanelTest, StepReward_AVideoThatEndsAfterTheOfferClosedIsPaidButNotRetried)
{
    answerLater = true;
    for (bool earned : { false, true }) {
        SCOPED_TRACE(earned);
        asked.clear();
        requestTimes.clear();
        Show();
        PressAndWait(1);
        ASSERT_TRUE(pending);
        panel->OnNoThanksBtn();
        engine.RunFrames(1);
        std::exchange(pending, nullptr)(earned);
        engine.RunFor(12);
        EXPECT_EQ(requestTimes.size(), 1u);
        EXPECT_EQ(asked, earned ? kPayment : std::vector<std::string> {});
        EXPECT_EQ(SaveManager::Gold(), earned ? 50 : 0);
    }
}

TEST_F(StepRewardPanelTest, StepReward_AnEmptyRewardRowStillClosesNotifiesAndReports)
{
    TableManager::Instance().collectList.clear();
    answers = { true };
    Show();
    PressAndWait(1);
    EXPECT_EQ(asked, kPayment);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_EQ(SaveManager::Gold(), 0);
}

TEST_F(StepRewardPanelTest, StepReward_WithoutAnAdFrontTheVideoIsNotEarned)
{
    panel->calls.showRewardedAd = nullptr;
    Show();
    PressAndWait();
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_EQ(asked, std::vector<std::string> { "CloseADLoadingPanel" });
}

} // namespace
