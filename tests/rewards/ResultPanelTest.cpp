#include "rewards/ResultPanel.h"

#include "RewardsFixture.h"
#include "data/SaveManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <tuple>

namespace {

using engine::GameObject;

class ResultPanelTest : public RewardsFixture {
protected:
    ResultPanelTest()
    {
        // Counts the end of each reward flight, so tests can tell a payout from a deal that moved
        // on without one.
        counting = EventUtil::Connect<EventEnum::FLY_REWARD_END>([this] { ++flyEnds; });
        MakePanel();
    }

    // A result panel of a new game scene, hidden as the switchboard leaves it.
    void MakePanel()
    {
        panelObject = GameObject::Create("ResultPanel");
        engine::RectTransform::Of(*panelObject).SetSizeDelta({ 1080, 1920 });
        panelObject->SetActive(false);
        container = GameObject::Create("container", &panelObject->transform());
        // The container fills its parent, so its lower offset is 0 when in place and -1920 when it
        // sits one panel height below.
        engine::RectTransform::Of(*container).Stretch();
        panel = panelObject->AddComponent<ResultPanel>();
        panel->container = container;
        panel->icon = GameObject::Create("icon", &container->transform())->AddComponent<engine::Image>();
        panel->text = GameObject::Create("text", &container->transform())->AddComponent<engine::Text>();
        auto button = [&](const char* name) {
            return GameObject::Create(name, &container->transform())->AddComponent<engine::Button>();
        };
        panel->freeButton = button("freeButton");
        panel->get2Button = button("get2Button");
        panel->noThanksButton = button("noThanksButton");
        panel->giveUpButton = button("giveUpButton");
        panel->calls = RecordingCalls();
        // The recorded calls leave rewardIcon empty, so it is filled in here before the panel is
        // shown.
        panel->calls.rewardIcon = [this](PrizeKind kind) {
            iconsAsked.emplace_back(Prize::NameOf(kind));
            return icon;
        };
    }

    // Prize and multiplier are stored before activation because the panel works out its amount
    // from both.
    void Show(const std::string& type, int reward, int multiple)
    {
        WheelRewardData prize;
        prize.id = 3;
        ASSERT_TRUE(prize.SetType(type)) << type;
        prize.reward = reward;
        DataManager::Instance().wheelRewardData = prize;
        DataManager::Instance().wheelRewardDataMultiple = multiple;
        panelObject->SetActive(true);
        engine.RunFrames(1);
    }

    [[nodiscard]] float ContentOffset() const { return engine::RectTransform::Of(*container).OffsetMin().y; }

    GameObject* panelObject = nullptr;
    GameObject* container = nullptr;
    ResultPanel* panel = nullptr;
    std::shared_ptr<engine::Sprite> icon = std::make_shared<engine::Sprite>();
    std::vector<std::string> iconsAsked;
    int flyEnds = 0;
    EventConnection counting;
};

// Cash is counted in hundredths: 50 times 3 is 150 and reads $1.5. Only the label is converted;
// ResultNum stays in the stored unit. Amazon gets a plus sign, while gold and keys show the bare
// number.
TEST_F(ResultPanelTest, ResultPanel_ShowsThePrizeTimesTheMultiplierByKind)
{
    struct Case {
        const char* type;
        int reward;
        int multiple;
        const char* label;
    };
    for (Case c : { Case { "gold", 100, 2, "200" }, Case { "cash", 250, 1, "$2.5" },
             Case { "cash", 50, 3, "$1.5" }, Case { "cash", 100, 1, "$1" }, Case { "cash", 10, 3, "$0.3" },
             Case { "amazon", 3, 1, "+3" }, Case { "keys", 2, 1, "2" } }) {
        SCOPED_TRACE(std::string(c.type) + " " + c.label);
        MakePanel();
        iconsAsked.clear();
        Show(c.type, c.reward, c.multiple);
        EXPECT_EQ(panel->text->GetText(), c.label);
        EXPECT_EQ(panel->ResultNum(), c.reward * c.multiple);
        EXPECT_EQ(iconsAsked, (std::vector<std::string> { c.type }));
        EXPECT_EQ(panel->icon->sprite, icon);
    }
}

TEST_F(ResultPanelTest, ResultPanel_LargeCashPrizesShowEveryCent)
{
    // The second case reaches 100000000 only after multiplying, and has to read as plain digits
    // without an exponent or trailing zeros.
    const std::tuple<int, int, const char*> cases[]
        = { { 123456789, 1, "$1234567.89" }, { 50000000, 2, "$1000000" } };
    for (auto [reward, multiple, label] : cases) {
        MakePanel();
        Show("cash", reward, multiple);
        EXPECT_EQ(panel->text->GetText(), label);
    }
}

TEST_F(ResultPanelTest, ResultPanel_ShowsDoublingAtOnceAndNoThanksAfterOneSecond)
{
    Show("gold", 100, 1);
    EXPECT_EQ(SaveManager::FirstResult(), 1);
    EXPECT_TRUE(panel->get2Button->gameObject().ActiveSelf());
    EXPECT_FALSE(panel->freeButton->gameObject().ActiveSelf());
    EXPECT_FALSE(panel->giveUpButton->gameObject().ActiveSelf());
    // The checks at 0.9 and 1.05 seconds sit on either side of the one-second delay, leaving room
    // for the frame already run.
    engine.RunFor(0.9);
    EXPECT_FALSE(panel->noThanksButton->gameObject().ActiveSelf());
    engine.RunFor(0.15);
    EXPECT_TRUE(panel->noThanksButton->gameObject().ActiveSelf());
}

// The prize is 50 times 3, or 150, and doubling pays 300. The later calls go straight to the
// handlers and so bypass the disabled buttons, which means the handlers themselves must refuse a
// second payout.
TEST_F(ResultPanelTest, ResultPanel_DoublingByVideoPaysTwiceTheAmountOnceAndAsksForTheNextDeal)
{
    Show("cash", 50, 3);
    EXPECT_EQ(panel->text->GetText(), "$1.5");
    int cash = SaveManager::Cash();
    panel->OnDoubleBtn();
    EXPECT_EQ(SaveManager::Cash(), cash + 300);
    EXPECT_EQ(flyEnds, 1);
    EXPECT_FALSE(panel->get2Button->IsInteractable());
    EXPECT_FALSE(panel->noThanksButton->IsInteractable());
    // Nothing the player presses afterwards pays again.
    panel->OnNoThanksBtn();
    panel->OnFreeBtn();
    panel->OnDoubleBtn();
    EXPECT_EQ(SaveManager::Cash(), cash + 300);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "PlayNext"), 1);
}

TEST_F(ResultPanelTest, ResultPanel_DoublingShowsTheAmountItPays)
{
    struct Case {
        const char* type;
        int reward;
        int multiple;
        const char* before;
        const char* paid;
    };
    for (Case c : { Case { "gold", 200, 1, "200", "400" }, Case { "cash", 50, 3, "$1.5", "$3" },
             Case { "amazon", 3, 1, "+3", "+6" }, Case { "keys", 2, 1, "2", "4" } }) {
        SCOPED_TRACE(c.type);
        MakePanel();
        Show(c.type, c.reward, c.multiple);
        EXPECT_EQ(panel->text->GetText(), c.before);
        // A video that is not earned leaves the offer, and its amount, as it was.
        videoEarns = false;
        panel->OnDoubleBtn();
        EXPECT_EQ(panel->text->GetText(), c.before);
        // The recorded video reads videoEarns at the time of the request, so changing it affects a
        // panel that is already built. The same panel is used again to show that a refused video
        // does not use up the offer.
        videoEarns = true;
        panel->OnDoubleBtn();
        EXPECT_EQ(panel->text->GetText(), c.paid);
        EXPECT_EQ(panel->ResultNum(), 2 * c.reward * c.multiple);
    }
}

TEST_F(ResultPanelTest, ResultPanel_AVideoNotEarnedChangesNothing)
{
    Show("gold", 100, 1);
    int gold = SaveManager::Gold();
    videoEarns = false;
    panel->OnDoubleBtn();
    EXPECT_EQ(SaveManager::Gold(), gold);
    EXPECT_EQ(panel->ResultNum(), 100);
    EXPECT_TRUE(panel->get2Button->IsInteractable());
    EXPECT_EQ(asked, (std::vector<std::string> { "ShowRewardedAd" }));
    // After a refused video the single amount can still be collected, and it is paid without
    // doubling.
    panel->OnNoThanksBtn();
    EXPECT_EQ(SaveManager::Gold(), gold + 100);
    EXPECT_EQ(asked.back(), "PlayNext");
}

// Keys are paid and the panel hides at once, but the next deal is held back until the box panel
// closes. The hidden panel must still hear that event, and must react to it once only: the second
// event adds no further call.
TEST_F(ResultPanelTest, ResultPanel_KeysPaidWhileTheBoxPanelIsOpenWaitForItToClose)
{
    Show("keys", 2, 1);
    DataManager::Instance().IsOpenBoxPanel = true;
    panel->OnNoThanksBtn();
    EXPECT_EQ(SaveManager::Keys(), 2);
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_TRUE(asked.empty());
    EventUtil::Send<EventEnum::CLOSE_BOX_PANEL>();
    EXPECT_EQ(asked, (std::vector<std::string> { "PlayNext" }));
    EventUtil::Send<EventEnum::CLOSE_BOX_PANEL>();
    EXPECT_EQ(asked.size(), 1u);
}

// There is nothing to pay for this kind, so no reward flight ends, yet the game still has to move
// on to the next deal.
TEST_F(ResultPanelTest, ResultPanel_UnknownKindStartsTheNextDealWithoutPaying)
{
    Show("empty", 0, 1);
    panel->OnNoThanksBtn();
    EXPECT_EQ(asked, (std::vector<std::string> { "PlayNext" }));
    EXPECT_EQ(flyEnds, 0);
}

TEST_F(ResultPanelTest, ResultPanel_SlidesUpFromBelowTheScreenOnEveryShowing)
{
    Show("gold", 100, 1);
    // One frame at 4000 pixels a second moves the content about 67 pixels, from -1920 to roughly
    // -1853.
    EXPECT_LT(ContentOffset(), -1800);
    // 1920 pixels at 4000 a second: in place after about half a second.
    engine.RunFor(0.3);
    EXPECT_GT(ContentOffset(), -1920 + 0.25f * 4000);
    EXPECT_LT(ContentOffset(), 0);
    engine.RunFor(0.25);
    EXPECT_FLOAT_EQ(ContentOffset(), 0);
    // Hiding puts the content back below the screen at once, so the next showing starts from
    // there. After 0.1 seconds it has risen about 400 pixels, to around -1520.
    panelObject->SetActive(false);
    EXPECT_FLOAT_EQ(ContentOffset(), -1920);
    panelObject->SetActive(true);
    engine.RunFor(0.1);
    EXPECT_LT(ContentOffset(), -1000);
}

} // namespace
