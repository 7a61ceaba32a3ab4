/*
 * Tests a prize wheel that draws its segment when shown, spins and stops on it. Fixture helpers
 * fill the reward table, activate the panel and run frames until the wheel stands still. The draw
 * compares a random number with running sums of the weights, so the table must be ready before the
 * panel is shown. When the spin ends, the won row is in DataManager, the multiplier is back at 1
 * and one recorded call names the next step. The wheel changes no balance.
 */
#include "rewards/RotateWheelPanel.h"

#include "RewardsFixture.h"
#include "data/SaveManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <map>

namespace {

using engine::GameObject;

// One type for each of the twelve segments, which are 30 degrees apart. The order matters, as
// tests pick a kind by its index: 3 is keys and 8 is empty.
const std::vector<std::string> kTypes { "gold", "amazon", "cash", "keys", "gold", "amazon", "cash", "keys",
    "empty", "empty", "empty", "empty" };

class RotateWheelPanelTest : public RewardsFixture {
protected:
    RotateWheelPanelTest()
    {
        panelObject = GameObject::Create("RotateWheelPanel");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<RotateWheelPanel>();
        GameObject* wheel = GameObject::Create("wheel", &panelObject->transform());
        for (int i = 0; i < 12; ++i) {
            GameObject* segment = GameObject::Create("Segment" + std::to_string(i), &wheel->transform());
            segment->AddComponent<engine::Image>();
            // Tests find the label by the child name Text, and set-up writes the prize amount into
            // it.
            GameObject::Create("Text", &segment->transform())->AddComponent<engine::Text>();
        }
        panel->wheel = &wheel->transform();
        panel->calls = RecordingCalls();
    }

    // All the wheel's weight on one segment; the draw still picks segment 0 when it draws 0, so the
    // seed is chosen away from that.
    void Favour(int segment)
    {
        std::vector<int> weights(12, 0);
        weights[static_cast<size_t>(segment)] = 1000;
        SetWheel(kTypes, weights);
    }

    // Shows the panel and runs it until the wheel stands still; returns the seconds it spun at
    // its first phase and the wheel's angle on the frame before the snap.
    struct Spin {
        double fullSpeedSeconds = 0;
        float angleBeforeSnap = 0;
        // Covers the whole spin, including the slow-down.
        double seconds = 0;
    };
    Spin ShowAndSpin()
    {
        Spin spin;
        panelObject->SetActive(true);
        int frames = 0;
        // The limit of 3600 frames, one minute at 60 a second, ends the loop if the wheel never
        // stops.
        while (panel->IsMoving() && frames < 60 * 60) {
            // Read before the frame runs, so when the loop ends it holds the last angle before the
            // wheel was set onto its segment.
            spin.angleBeforeSnap = panel->wheel->LocalEulerAngles().z;
            engine.RunFrames(1);
            ++frames;
            if (panel->IsMoving() && panel->moveState == 1)
                spin.fullSpeedSeconds += 1.0 / 60;
        }
        spin.seconds = frames / 60.0;
        return spin;
    }

    GameObject* panelObject = nullptr;
    RotateWheelPanel* panel = nullptr;
};

// The running sums are 10, 10 and 15, each including its edge. Draws 0 to 10 go to segment 0 and
// higher ones to segment 2. Segment 1 has no weight and shares its edge with segment 0, which
// comes first, so it cannot win. A draw of 16 lies past the last sum and gives -1.
TEST_F(RotateWheelPanelTest, RotateWheelPanel_DrawWinsTheFirstSegmentWhoseRegionReachesIt)
{
    SetWheel({ "gold", "cash", "keys" }, { 10, 0, 5 });
    const auto& list = TableManager::Instance().wheelRewardList;
    for (int a = 0; a < 15; ++a)
        EXPECT_EQ(RotateWheelPanel::SegmentForDraw(list, a), a <= 10 ? 0 : 2) << "draw " << a;
    EXPECT_EQ(RotateWheelPanel::SegmentForDraw(list, 16), -1);
}

// Each activation draws again, even though no frame runs between showings. Draws go from 0 to 14;
// with 600 of them the spread of a share is about 0.02, so 0.06 leaves ample room.
TEST_F(RotateWheelPanelTest, RotateWheelPanel_EveryShowingDrawsFromZeroToTotalExclusive)
{
    SetWheel({ "gold", "cash", "keys" }, { 10, 0, 5 });
    std::map<int, int> wins;
    for (int i = 0; i < 600; ++i) {
        panelObject->SetActive(true);
        ++wins[panel->RewardsIndex()];
        panelObject->SetActive(false);
    }
    EXPECT_EQ(wins.count(1), 0u);
    // 11 of the 15 draws win the first segment, 4 the third.
    EXPECT_NEAR(wins[0] / 600.0, 11.0 / 15, 0.06);
    EXPECT_NEAR(wins[2] / 600.0, 4.0 / 15, 0.06);
}

TEST_F(RotateWheelPanelTest, RotateWheelPanel_SetUpFillsTheSegmentsFromTheTable)
{
    panel->gold = std::make_shared<engine::Sprite>();
    panel->cash = std::make_shared<engine::Sprite>();
    panel->empty = std::make_shared<engine::Sprite>();
    SetWheel(kTypes, std::vector<int>(12, 1));
    auto& list = TableManager::Instance().wheelRewardList;
    // Changing rewards after SetWheel is fine here because the running sums depend on the weights
    // alone.
    list[2].reward = 250;
    list[0].reward = 100;
    panelObject->SetActive(true);
    auto segment = [&](int i) { return &panel->wheel->GetChild(i)->gameObject(); };
    auto label = [&](int i) {
        return segment(i)->transform().Find("Text")->gameObject().GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(label(0), "100");
    EXPECT_EQ(label(2), "2.5");
    EXPECT_EQ(label(3), "10");
    // An empty segment has a blank label although its row carries a reward of 10.
    EXPECT_EQ(label(8), "");
    EXPECT_EQ(segment(0)->GetComponent<engine::Image>()->sprite, panel->gold);
    EXPECT_EQ(segment(2)->GetComponent<engine::Image>()->sprite, panel->cash);
    EXPECT_EQ(segment(8)->GetComponent<engine::Image>()->sprite, panel->empty);
}

// Both amounts are in hundredths and must appear as plain digits: all cents kept in the first, no
// trailing zeros or exponent in the second.
TEST_F(RotateWheelPanelTest, RotateWheelPanel_LargeCashSegmentsShowEveryCent)
{
    SetWheel(kTypes, std::vector<int>(12, 1));
    auto& list = TableManager::Instance().wheelRewardList;
    list[2].reward = 123456789;
    list[6].reward = 100000000;
    panelObject->SetActive(true);
    auto label = [&](int i) {
        return panel->wheel->GetChild(i)->Find("Text")->gameObject().GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(label(2), "1234567.89");
    EXPECT_EQ(label(6), "1000000");
}

TEST_F(RotateWheelPanelTest, RotateWheelPanel_SpinsAtFullSpeedForThreeSecondsThenSnapsOntoTheDrawnSegment)
{
    for (int segment : { 4, 1, 11 }) {
        SCOPED_TRACE(segment);
        asked.clear();
        panelObject->SetActive(false);
        // A panel spins only on its first showing, so each case needs a new component on the same
        // object. The wheel and its segments are kept, and its angle is set back to zero.
        GameObject::Destroy(panel);
        engine.RunFrames(1);
        panel = panelObject->AddComponent<RotateWheelPanel>();
        panel->wheel = &panelObject->transform().GetChild(0)->gameObject().transform();
        panel->wheel->SetLocalEulerAngles({});
        panel->calls = RecordingCalls();
        Favour(segment);

        Spin spin = ShowAndSpin();
        ASSERT_EQ(panel->RewardsIndex(), segment);
        EXPECT_FALSE(panel->IsMoving());
        EXPECT_GE(spin.fullSpeedSeconds, 3.0);
        // At most a turn more at full speed, then a quarter turn of slowing down.
        EXPECT_LE(spin.seconds, 9.0);
        // The expected angle is not wrapped into 0 to 360: segment 4 rests at -240 and segment 11
        // at -30.
        EXPECT_FLOAT_EQ(panel->wheel->LocalEulerAngles().z, segment * 30.0f - 360);
        // The slow-down stops within a few degrees of the target, so the snap is a small nudge.
        float nudge = std::fmod(std::fabs(spin.angleBeforeSnap - (segment * 30.0f - 360)), 360.0f);
        EXPECT_LE(std::min(nudge, 360 - nudge), 13.0f);
        // SetWheel numbers its rows from 1, so the id is one more than the index.
        EXPECT_EQ(DataManager::Instance().wheelRewardData->id, segment + 1);
    }
}

// Gold, amazon and cash go on to the multiplier reel, keys go straight to the result, and an empty
// segment starts the next deal.
TEST_F(RotateWheelPanelTest, RotateWheelPanel_HandsOverByTheSegmentsKind)
{
    struct Case {
        int segment;
        const char* next;
    };
    for (Case c : { Case { 0, "OpenMarqueePanel" }, Case { 1, "OpenMarqueePanel" },
             Case { 2, "OpenMarqueePanel" }, Case { 3, "OpenResultPanbel" }, Case { 8, "PlayNext" } }) {
        SCOPED_TRACE(c.segment);
        asked.clear();
        panelObject->SetActive(false);
        GameObject::Destroy(panel);
        engine.RunFrames(1);
        panel = panelObject->AddComponent<RotateWheelPanel>();
        panel->wheel = &panelObject->transform().GetChild(0)->gameObject().transform();
        panel->calls = RecordingCalls();
        Favour(c.segment);
        // A leftover multiplier of 4 shows that the wheel resets it. Keys skip the reel, so
        // without the reset they would be paid with the value of an earlier prize.
        DataManager::Instance().wheelRewardDataMultiple = 4;
        int gold = SaveManager::Gold();
        int cash = SaveManager::Cash();
        int keys = SaveManager::Keys();

        ShowAndSpin();
        ASSERT_EQ(panel->RewardsIndex(), c.segment);
        EXPECT_EQ(asked, (std::vector<std::string> { c.next }));
        EXPECT_EQ(DataManager::Instance().wheelRewardDataMultiple, 1);
        EXPECT_EQ(DataManager::Instance().wheelRewardData->type, kTypes[static_cast<size_t>(c.segment)]);
        // The wheel itself never pays.
        EXPECT_EQ(SaveManager::Gold(), gold);
        EXPECT_EQ(SaveManager::Cash(), cash);
        EXPECT_EQ(SaveManager::Keys(), keys);
    }
}

// A repeated showing must neither move the wheel nor hand over again, otherwise one spin could
// open the next panel twice.
TEST_F(RotateWheelPanelTest, RotateWheelPanel_SpinsOnlyOnItsFirstShowing)
{
    Favour(4);
    ShowAndSpin();
    asked.clear();
    panelObject->SetActive(false);
    panelObject->SetActive(true);
    engine.RunFrames(10);
    EXPECT_FALSE(panel->IsMoving());
    EXPECT_TRUE(asked.empty());
}

} // namespace
