/*
 * Exercises a reel of five multiplier pictures that scales a won prize. The fixture puts a prize
 * in DataManager, builds and wires a panel, and runs one frame, during which the panel draws its
 * multiplier and lines up the strip. From there a test either closes the panel at once or asks for
 * a video, settles it by hand and advances the engine's clock through the spin. Both paths end
 * with the multiplier stored in DataManager and the result panel opened.
 */
#include "rewards/MarqueePanel.h"

#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// The destructor body runs before the members are destroyed, so the data is reset while the engine
// still exists.
class MarqueePanelTest : public ::testing::Test {
protected:
    MarqueePanelTest()
    {
        engine::PlayerPrefs::Install(engine, std::make_unique<engine::MemoryStore>());
        DataManager::ResetForTests();
    }
    ~MarqueePanelTest() override { DataManager::ResetForTests(); }

    // Shows a reel for this prize; its set-up runs on the first frame.
    void Show(const std::string& type, int reward, std::vector<int> rate, uint32_t seed = 5)
    {
        engine::Random::InitState(seed);
        WheelRewardData prize;
        prize.id = 3;
        // A failed ASSERT leaves only this helper, not the calling test, and it requires the
        // helper to return void.
        ASSERT_TRUE(prize.SetType(type)) << type;
        prize.reward = reward;
        prize.rate = std::move(rate);
        DataManager::Instance().wheelRewardData = prize;
        panelObject = GameObject::Create("MarqueePanel");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<MarqueePanel>();
        panel->icon = GameObject::Create("icon", &panelObject->transform())->AddComponent<engine::Image>();
        panel->goldNum
            = GameObject::Create("goldNum", &panelObject->transform())->AddComponent<engine::Text>();
        panel->drowBtn
            = GameObject::Create("drowBtn", &panelObject->transform())->AddComponent<engine::Button>();
        panel->closeBtn
            = GameObject::Create("closeBtn", &panelObject->transform())->AddComponent<engine::Button>();
        GameObject* strip = GameObject::Create("Strip", &panelObject->transform());
        for (int i = 0; i < 5; ++i) {
            GameObject* picture = GameObject::Create("Picture" + std::to_string(i), &strip->transform());
            // Picture i starts on station i. Stations run from x 360 leftwards in steps of 120, so
            // picture 4 starts at -120.
            picture->transform().SetLocalPosition(panel->AniPosV3[static_cast<size_t>(i)]);
            panel->ArardImgArr.push_back(picture->AddComponent<engine::Image>());
        }
        panel->calls = {
            .closeRotateWheelPanel = [this] { asked.push_back("CloseRotateWheelPanel"); },
            .openResultPanbel = [this] { asked.push_back("OpenResultPanbel"); },
            .showRewardedAd =
                [this](std::function<void(bool)> onDone) {
                    asked.push_back("ShowRewardedAd");
                    // The callback is kept rather than called, so a test can look at the panel
                    // while the video is still pending.
                    pendingVideo = std::move(onDone);
                },
            .rewardIcon =
                [this](PrizeKind kind) {
                    iconsAsked.emplace_back(Prize::NameOf(kind));
                    return icon;
                },
        };
        panelObject->SetActive(true);
        engine.RunFrames(1);
    }

    void FinishVideo(bool earned)
    {
        // The callback is moved out and the member cleared before the call, so a new request made
        // from inside it would not be wiped afterwards. A second call without a new video fails
        // the assertion.
        auto onDone = std::move(pendingVideo);
        pendingVideo = nullptr;
        ASSERT_TRUE(onDone);
        onDone(earned);
    }

    [[nodiscard]] float PictureX(int i) const
    {
        return panel->ArardImgArr[static_cast<size_t>(i)]->transform().LocalPosition().x;
    }

    engine::Engine engine;
    GameObject* panelObject = nullptr;
    MarqueePanel* panel = nullptr;
    std::vector<std::string> asked;
    std::vector<std::string> iconsAsked;
    std::function<void(bool)> pendingVideo;
    std::shared_ptr<engine::Sprite> icon = std::make_shared<engine::Sprite>();
};

// Weights are ordered x1 to x5 and each band includes its upper edge. The running sums here are
// 10, 30, 60, 80 and 100, so draw 10 still gives x1 and draw 11 gives x2. Since 0 belongs to the
// first band, x1 gets eleven draws and x5 only nineteen. Without weights the pick is x2 on picture
// 0.
TEST_F(MarqueePanelTest, MarqueePanel_DrawOverTheWeightsGivesTheirBands)
{
    const std::vector<int> rate { 10, 20, 30, 20, 20 };
    // Picture index on the strip (x2, x3, x4, x5, x1) of each multiplier.
    const int pictureOf[] = { 0, 4, 0, 1, 2, 3 };
    for (int r = 0; r < 100; ++r) {
        int expected = r <= 10 ? 1 : r <= 30 ? 2 : r <= 60 ? 3 : r <= 80 ? 4 : 5;
        MarqueePanel::Pick pick = MarqueePanel::PickForDraw(rate, r);
        EXPECT_EQ(pick.multiple, expected) << "draw " << r;
        EXPECT_EQ(pick.seleteIndex, pictureOf[expected]) << "draw " << r;
    }
    MarqueePanel::Pick none = MarqueePanel::PickForDraw({}, 0);
    EXPECT_EQ(none.multiple, 2);
    EXPECT_EQ(none.seleteIndex, 0);
}

// The weights add up to 1, so the only draw is 0. The first band ends at 0 and includes it, which
// gives x1 although its weight is zero.
TEST_F(MarqueePanelTest, MarqueePanel_OnlyTheLastWeightSetStillGivesTimesOneOnPictureFour)
{
    for (uint32_t seed : { 1u, 2u, 3u, 4u, 5u }) {
        Show("gold", 100, { 0, 0, 0, 0, 1 }, seed);
        EXPECT_EQ(panel->multiple, 1);
        EXPECT_EQ(panel->seleteIndex, 4);
    }
}

TEST_F(MarqueePanelTest, MarqueePanel_SetUpShowsThePrizeAndItsIcon)
{
    struct Case {
        const char* type;
        int reward;
        const char* label;
    };
    // Cash rewards count hundredths and drop trailing zeros, so 250 reads +2.5 and 100 reads +1;
    // the other kinds show the number as it is.
    for (Case c : { Case { "cash", 250, "+2.5" }, Case { "cash", 100, "+1" }, Case { "gold", 500, "+500" },
             Case { "amazon", 3, "+3" } }) {
        iconsAsked.clear();
        Show(c.type, c.reward, { 1, 1, 1, 1, 1 });
        EXPECT_EQ(panel->goldNum->GetText(), c.label);
        EXPECT_EQ(iconsAsked, (std::vector<std::string> { c.type }));
        EXPECT_EQ(panel->icon->sprite, icon);
    }
}

// Nine significant digits are more than a float can hold, so converting the amount through one
// would lose the cents.
TEST_F(MarqueePanelTest, MarqueePanel_LargeCashPrizesShowEveryCent)
{
    Show("cash", 123456789, { 1, 1, 1, 1, 1 });
    EXPECT_EQ(panel->goldNum->GetText(), "+1234567.89");
}

TEST_F(MarqueePanelTest, MarqueePanel_VideoSpinStopsOnTheChosenPictureAndHandsOnTheMultiplier)
{
    // All weight on x3, picture 1; the seed keeps the draw off 0, which would give x1.
    Show("cash", 250, { 0, 0, 1000, 0, 0 });
    ASSERT_EQ(panel->multiple, 3);
    EXPECT_EQ(panel->goldNum->GetText(), "+2.5");
    // Going through the button also proves that the panel attached its handler. Both buttons lock
    // on the request, before the video has finished.
    panel->drowBtn->onClick.Invoke();
    EXPECT_FALSE(panel->drowBtn->IsInteractable());
    EXPECT_FALSE(panel->closeBtn->IsInteractable());
    FinishVideo(true);

    // The strip starts about half a second after the video is earned: still at rest at 0.45
    // seconds, moving at speed 10 by 0.55. It has slowed to 1 two seconds later, and after two
    // more it may stop at the chosen picture.
    engine.RunFor(0.45);
    EXPECT_TRUE(panel->isStopUpdatePos);
    engine.RunFor(0.1);
    EXPECT_FALSE(panel->isStopUpdatePos);
    EXPECT_FLOAT_EQ(panel->AniMoveSpeed, 10);
    engine.RunFor(2);
    EXPECT_FLOAT_EQ(panel->AniMoveSpeed, 1);
    engine.RunFor(2);
    EXPECT_TRUE(panel->isAutoStop);
    // At one station a second the chosen picture is back at the right end within a cycle.
    int frames = 0;
    // A full round is five stations, so five seconds at speed 1. The limit of 360 frames is six
    // seconds, which ends the loop if the strip never stops.
    while (!panel->isStopUpdatePos && frames++ < 6 * 60)
        engine.RunFrames(1);
    ASSERT_TRUE(panel->isStopUpdatePos);
    EXPECT_FLOAT_EQ(PictureX(1), 360);
    // The label now shows the multiplied prize, 2.5 times 3, and loses its plus sign. The
    // hand-over follows about a second later, so at this point only the video has been asked for.
    EXPECT_EQ(panel->goldNum->GetText(), "7.5");
    EXPECT_TRUE(asked == std::vector<std::string> { "ShowRewardedAd" });

    engine.RunFor(1.05);
    EXPECT_EQ(DataManager::Instance().wheelRewardDataMultiple, 3);
    EXPECT_EQ(
        asked, (std::vector<std::string> { "ShowRewardedAd", "CloseRotateWheelPanel", "OpenResultPanbel" }));
    EXPECT_FALSE(panelObject->ActiveSelf());
}

TEST_F(MarqueePanelTest, MarqueePanel_BeforeASpinTheWindowShowsTheMultiplierClosingPays)
{
    // The strip's pictures in order and the multiplier each one shows.
    const int multiplierOf[] = { 2, 3, 4, 5, 1 };
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE("all weight on x" + std::to_string(slot + 1));
        std::vector<int> rate(5, 0);
        rate[static_cast<size_t>(slot)] = 1000;
        asked.clear();
        Show("gold", 100, rate);
        // The picture is read back instead of being derived from the slot, so the check also holds
        // if the draw is 0 and gives x1. With picture 3 chosen, pictures 3, 4, 0, 1 and 2 stand at
        // 360, 240, 120, 0 and -120.
        int chosen = panel->seleteIndex;
        // The window sits on the first station; the ring keeps its order from there to the left.
        for (int step = 0; step < 5; ++step)
            EXPECT_FLOAT_EQ(PictureX((chosen + step) % 5), 360 - 120.0f * static_cast<float>(step));
        int underWindow = multiplierOf[chosen];
        panel->OnClosePanel();
        EXPECT_EQ(DataManager::Instance().wheelRewardDataMultiple, underWindow);
    }
}

TEST_F(MarqueePanelTest, MarqueePanel_StripMovesRightToLeftAndWrapsToTheRightEnd)
{
    // With x2 drawn the strip rests as the scene laid it out, picture i on station i.
    Show("gold", 10, { 0, 1000, 0, 0, 0 });
    ASSERT_EQ(panel->seleteIndex, 0);
    // Setting the fields directly moves the strip without a video or a starting delay. At 60
    // frames a second one frame covers 2 pixels, so the tolerance of 3 allows for a single frame
    // of difference.
    panel->isStopUpdatePos = false;
    panel->AniMoveSpeed = 1;
    engine.RunFor(0.5);
    // Picture 0 started at station 0 (x 360) and is half way to station 1 (x 240).
    EXPECT_NEAR(PictureX(0), 300, 3);
    // Picture 4 started at station 4 (x -120); past station 5 it jumps back to the right end.
    EXPECT_NEAR(PictureX(4), -180, 3);
    // It wrapped at progress 5 and has gone on by 0.05 of a station since.
    engine.RunFor(0.55);
    EXPECT_NEAR(PictureX(4), 360 - 0.05f * 120, 3);
}

TEST_F(MarqueePanelTest, MarqueePanel_VideoNotEarnedLeavesThePanelUsableWithItsMultiplier)
{
    Show("gold", 100, { 0, 0, 0, 1000, 0 });
    ASSERT_EQ(panel->multiple, 4);
    panel->DrawFun();
    FinishVideo(false);
    EXPECT_TRUE(panel->drowBtn->IsInteractable());
    EXPECT_TRUE(panel->closeBtn->IsInteractable());
    // One second is longer than the delay before an earned spin, so a strip that started late
    // would be noticed.
    engine.RunFor(1);
    EXPECT_TRUE(panel->isStopUpdatePos);
    EXPECT_FALSE(panel->IsSpinning());
}

TEST_F(MarqueePanelTest, MarqueePanel_ClosingWithoutADrawKeepsTheMultiplierDrawnAtSetUp)
{
    Show("gold", 100, { 0, 0, 0, 0, 1000 });
    ASSERT_EQ(panel->multiple, 5);
    // Without a spin the hand-over happens inside this call, with no frame run and no waiting.
    panel->OnClosePanel();
    EXPECT_EQ(DataManager::Instance().wheelRewardDataMultiple, 5);
    EXPECT_EQ(asked, (std::vector<std::string> { "CloseRotateWheelPanel", "OpenResultPanbel" }));
    EXPECT_FALSE(panelObject->ActiveSelf());
}

} // namespace
