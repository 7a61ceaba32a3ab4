/*
 * Plays the payout chain after a won game, one test for each way through it: a cash prize by way
 * of the reel, keys that skip the reel, an empty segment that skips the result panel, and a reel
 * closed without a draw. A test rigs the wheel, wins through CardController, seeds the random
 * numbers and presses buttons, then compares panels, labels and the wallet. State passes between
 * the panels in DataManager, and a new deal replaces the UIManager, which is how the tests notice
 * that it has begun. A last test follows the notice banner across a deal.
 */
#include "GameSession.h"
#include "RewardsDriver.h"
#include "RunServices.h"
#include "ads/MaxAds.h"
#include "app/AutomationDriver.h"
#include "app/GameHost.h"
#include "backend/NoticeHelper.h"
#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/SaveManager.h"
#include "data/TableManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "rewards/MarqueePanel.h"
#include "rewards/ResultPanel.h"
#include "rewards/RotateWheelPanel.h"
#include "rewards/VictoryPanel.h"
#include "scenes/AdsBuilder.h"
#include "scenes/EffectsBuilder.h"
#include "scenes/PanelsBuilder.h"
#include "scenes/RewardsBuilder.h"
#include "scenes/Scenes.h"
#include "scenes/TableBuilder.h"
#include "shell/UIManager.h"
#include "table/CardController.h"
#include "table/CountTime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

using nlohmann::json;

namespace {

// Searches depth first, starting with the root itself, and returns the first match in child order,
// or null when nothing below carries the name.
engine::GameObject* FindBelow(engine::Transform& root, std::string_view name)
{
    if (root.gameObject().Name() == name)
        return &root.gameObject();
    for (engine::Transform* child : root.Children()) {
        if (engine::GameObject* found = FindBelow(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

// From a won game through the victory panel, the wheel, the reel and the result panel to the next
// deal, in the headless game driven through the automation protocol. The win is the table's own;
// the wheel table is rigged in memory so the chain takes the path a test names.
class RewardsChain : public RewardsDriver {
protected:
    void SetUp() override
    {
        GameSession::Options options = GameSession::With(7, true);
        options.logLevel = "warn";
        // StartAtTable can fail inside its own body, which would not end this one; the wrapper
        // stops SetUp before the later steps use a table that is not there.
        ASSERT_NO_FATAL_FAILURE(StartAtTable(options, 2));
        ASSERT_TRUE(CardController::instance);
    }

    // The result is a snapshot, so a test has to call this again after each step whose effect it
    // wants to see.
    json Panels() { return Do({ { "op", "state" } })["panels"]; }
    void Screenshot(const std::string& name)
    {
        // A screenshot never replaces a file, so the last run's picture goes first.
        std::string path = ::testing::TempDir() + "rewards-" + name + ".png";
        std::filesystem::remove(path);
        Do({ { "op", "screenshot" }, { "path", path } });
    }

    // The table's own win after a game of these results; the victory panel comes a second later.
    void Win(int score, int moves, int seconds)
    {
        // The results are written before win() is called, because the victory panel compares and
        // shows them. The wait allows 120 frames, twice the second the panel needs.
        DataManager::Instance().step.stepScore = score;
        DataManager::Instance().step.stepNumber = moves;
        ASSERT_TRUE(CountTime::instance);
        CountTime::instance->lastSecond = seconds;
        CardController::instance->win();
        ASSERT_GE(FramesUntil([&] { return PanelShown("VictoryPanel"); }, 120), 0);
    }

    [[nodiscard]] static bool Shown(const char* name)
    {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object && object->ActiveInHierarchy();
    }
    // A label by name, or by "Ancestor/Name" for an ancestor at any depth.
    [[nodiscard]] static std::string Label(std::string_view name)
    {
        engine::GameObject* object = nullptr;
        // Only the first slash splits the name: "Segment4/Text" finds Segment4 anywhere in the
        // scene, then Text below it. This tells apart labels that share a plain name such as
        // "text".
        if (size_t slash = name.find('/'); slash != std::string_view::npos) {
            if (engine::GameObject* above = engine::GameObject::Find(name.substr(0, slash)))
                object = FindBelow(above->transform(), name.substr(slash + 1));
        } else {
            object = engine::GameObject::Find(name);
        }
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        // A missing label comes back as readable text, so the comparison fails with the name in
        // its message instead of crashing on a null pointer.
        return text ? text->GetText() : "<no label " + std::string(name) + ">";
    }
    // Gives null when the object or the component is missing, so callers assert the pointer before
    // they use it.
    template <class T> [[nodiscard]] static T* Panel(const char* name)
    {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Hidden panels too: the switchboard knows them all.
    [[nodiscard]] static RotateWheelPanel* Wheel()
    {
        return UIManager::Instance->RotateWheelPanel->GetComponent<RotateWheelPanel>();
    }
};

TEST_F(RewardsChain, CashPrize_VictoryWheelReelResultDoubledThenNextDeal)
{
    // The only non-zero entry of the last list is at index 2, and the reel below must then draw
    // the multiple 3; in the closing test further down, index 3 goes with 4.
    RigWheel(4, "cash", 50, { 0, 0, 100000, 0, 0 });
    Win(120, 85, 300);
    Frames(2);
    EXPECT_TRUE(Shown("scoreImg"));
    EXPECT_TRUE(Shown("moveImg"));
    EXPECT_TRUE(Shown("timeImg"));
    EXPECT_EQ(Label("scoreText"), "120");
    EXPECT_EQ(Label("moveText"), "85");
    EXPECT_EQ(Label("timeText"), "300");
    Screenshot("1-victory");

    // Seeding right before the press keeps the draw independent of how many random numbers the
    // earlier steps used.
    Do({ { "op", "seed" }, { "n", 3 } });
    Press("VictoryPanel/OnGetButton");
    json panels = Panels();
    EXPECT_EQ(panels["VictoryPanel"], false);
    EXPECT_EQ(panels["RotateWheelPanel"], true);
    // The winning segment is already fixed when the wheel opens; the spin only has to end on it.
    ASSERT_EQ(Wheel()->RewardsIndex(), 4);
    // Cash is kept in hundredths and shown in whole units, so 50 reads "0.5" here and 50 times 3
    // reads "$1.5" on the result panel.
    EXPECT_EQ(Label("Segment4/Text"), "0.5");
    Wait(1.5);
    EXPECT_TRUE(Wheel()->IsMoving());
    Screenshot("2-wheel");
    // Still at full speed just before the third second.
    Wait(1.4);
    EXPECT_EQ(Wheel()->moveState, 1);
    EXPECT_FLOAT_EQ(Wheel()->speed, Wheel()->maxSpeed);

    ASSERT_GE(FramesUntil([&] { return PanelShown("MarqueePanel"); }), 0);
    EXPECT_FLOAT_EQ(Wheel()->wheel->LocalEulerAngles().z, -240);
    EXPECT_EQ(DataManager::Instance().wheelRewardData->reward, 50);
    Frames(2);
    auto* reel = Panel<MarqueePanel>("MarqueePanel");
    ASSERT_TRUE(reel);
    ASSERT_EQ(reel->multiple, 3);
    EXPECT_EQ(Label("goldNum"), "+0.5");
    Screenshot("3-reel");

    Press("drowBtn");
    ASSERT_GE(FramesUntil([&] { return reel->IsSpinning(); }, 60 * 10), 0);
    Wait(1.5);
    Screenshot("4-reel-spinning");
    ASSERT_GE(FramesUntil([&] { return PanelShown("ResultPanel"); }), 0);
    panels = Panels();
    EXPECT_EQ(panels["RotateWheelPanel"], false);
    EXPECT_EQ(panels["MarqueePanel"], false);
    // The reel hands its multiple on through DataManager, where the result panel picks it up.
    EXPECT_EQ(DataManager::Instance().wheelRewardDataMultiple, 3);

    // The result panel: the prize times three, doubling at once, "no thanks" a second later.
    Frames(1);
    EXPECT_EQ(Label("ResultPanel/text"), "$1.5");
    EXPECT_TRUE(Shown("get2Button"));
    EXPECT_FALSE(Shown("noThanksButton"));
    Wait(1.05);
    EXPECT_TRUE(Shown("noThanksButton"));
    Screenshot("5-result");

    int cash = SaveManager::Cash();
    // A weak reference: the next scene's manager may be built at the old one's address.
    engine::Ref<UIManager> board(UIManager::Instance.get());
    Press("get2Button");
    // The wallet changes only when the fly lands, so the first change marks the landing. The
    // expected 300 is 50 times 3, doubled by the button.
    int toLanding = FramesUntil([&] { return SaveManager::Cash() != cash; }, 60 * 10);
    ASSERT_GE(toLanding, 0);
    EXPECT_EQ(SaveManager::Cash(), cash + 300);
    // The next deal reloads the game scene one second after the fly landed.
    int toNextDeal = FramesUntil([&] { return !board && UIManager::Instance; }, 120);
    EXPECT_NEAR(toNextDeal, 60, 2);
    // Waiting on into the new deal gives a second credit time to show up, if one were still under
    // way.
    Wait(3);
    EXPECT_EQ(SaveManager::Cash(), cash + 300) << "the wallet is credited exactly once";
    panels = Panels();
    EXPECT_EQ(panels["ResultPanel"], false);
    EXPECT_EQ(panels["VictoryPanel"], false);

    // The next game: more moves, a better time and a lower score mark only the time.
    Win(100, 90, 250);
    Frames(2);
    EXPECT_FALSE(Shown("scoreImg"));
    EXPECT_FALSE(Shown("moveImg"));
    EXPECT_TRUE(Shown("timeImg"));
}

TEST_F(RewardsChain, KeysPrize_GoesStraightToTheResultPanelWithMultiplierOne)
{
    RigWheel(3, "keys", 2);
    // A leftover 5 is planted so that the 1 expected later proves the keys path resets the
    // multiple; without that the label would read 10 instead of 2.
    DataManager::Instance().wheelRewardDataMultiple = 5;
    Win(50, 100, 400);
    Do({ { "op", "seed" }, { "n", 3 } });
    Press("VictoryPanel/OnGetButton");
    ASSERT_EQ(Wheel()->RewardsIndex(), 3);
    ASSERT_GE(FramesUntil([&] { return PanelShown("ResultPanel"); }), 0);
    json panels = Panels();
    EXPECT_EQ(panels["MarqueePanel"], false);
    EXPECT_EQ(panels["RotateWheelPanel"], true) << "the wheel stays open beneath the result";
    EXPECT_EQ(DataManager::Instance().wheelRewardDataMultiple, 1);
    Frames(1);
    EXPECT_EQ(Label("ResultPanel/text"), "2");

    int keys = SaveManager::Keys();
    // "No thanks" appears a second after the panel, so an earlier press would find no button.
    Wait(1.05);
    Press("noThanksButton");
    ASSERT_GE(FramesUntil([&] { return SaveManager::Keys() != keys; }, 60 * 5), 0);
    EXPECT_EQ(SaveManager::Keys(), keys + 2);
}

TEST_F(RewardsChain, EmptySegment_StartsTheNextDealWithoutPayout)
{
    RigWheel(8, "empty", 0);
    Win(50, 100, 400);
    int gold = SaveManager::Gold();
    int cash = SaveManager::Cash();
    int keys = SaveManager::Keys();
    // Taken before the press, since the empty segment leads straight to a reload and there is no
    // panel to wait for.
    engine::Ref<UIManager> board(UIManager::Instance.get());
    Do({ { "op", "seed" }, { "n", 3 } });
    Press("VictoryPanel/OnGetButton");
    ASSERT_EQ(Wheel()->RewardsIndex(), 8);
    ASSERT_GE(FramesUntil([&] { return !board && UIManager::Instance; }), 0);
    json state = Do({ { "op", "state" } });
    EXPECT_EQ(state["panels"]["ResultPanel"], false);
    EXPECT_EQ(state["panels"]["MarqueePanel"], false);
    EXPECT_EQ(SaveManager::Gold(), gold);
    EXPECT_EQ(SaveManager::Cash(), cash);
    EXPECT_EQ(SaveManager::Keys(), keys);
}

TEST_F(RewardsChain, Reel_ClosingWithoutADrawPaysTheMultiplierDrawnAtSetUp)
{
    RigWheel(0, "gold", 100, { 0, 0, 0, 100000, 0 });
    Win(50, 100, 400);
    Do({ { "op", "seed" }, { "n", 3 } });
    Press("VictoryPanel/OnGetButton");
    ASSERT_GE(FramesUntil([&] { return PanelShown("MarqueePanel"); }), 0);
    // The reel needs a moment after it is shown to set itself up before its multiple can be read.
    Frames(2);
    auto* reel = Panel<MarqueePanel>("MarqueePanel");
    ASSERT_TRUE(reel);
    ASSERT_EQ(reel->multiple, 4);
    Press("closeBtn");
    // No spin has run, so the 4 is the value from the set-up, and 100 gold times 4 gives the "400"
    // on the label.
    EXPECT_EQ(DataManager::Instance().wheelRewardDataMultiple, 4);
    Frames(1);
    EXPECT_EQ(Label("ResultPanel/text"), "400");
}

TEST_F(RewardsChain, Notice_BannerSurvivesTheNextDealAndSlidesInAndOut)
{
    auto* helper = NetAndNoti::NoticeHelper::Helper.get();
    ASSERT_TRUE(helper);
    // The resting height is measured, not assumed; the banner must come down by exactly its own
    // height and later return to this value.
    float hidden = helper->notice->LocalPosition().y;
    helper->ShowNotice();
    Wait(1.1);
    EXPECT_FLOAT_EQ(helper->notice->LocalPosition().y, hidden - helper->NoticeHeight());
    Screenshot("6-notice");
    CardController::instance->WinPanel_NewGame_function();
    Wait(3);
    // The same address after the deal shows that the helper was carried over, unlike the
    // UIManager, which is built anew.
    EXPECT_EQ(NetAndNoti::NoticeHelper::Helper.get(), helper);
    EXPECT_FLOAT_EQ(helper->notice->LocalPosition().y, hidden);
}
