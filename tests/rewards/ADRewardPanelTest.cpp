/*
 * Shows ADRewardPanel on a hand-built object tree and checks its slide-in, its prize picture and
 * its advert button. The fixture's lambdas log the panel's requests in `asked`, and the
 * interstitial one parks its callback in `pending`, so a test decides when the advert ends and
 * with what result. Activating the object starts a showing, and the engine frames run afterwards
 * move it along.
 */
#include "rewards/ADRewardPanel.h"

#include "RewardsFixture.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

class ADRewardPanelTest : public RewardsFixture {
protected:
    ADRewardPanelTest()
    {
        panelObject = GameObject::Create("ADRewardPanel");
        engine::RectTransform::Of(*panelObject).SetSizeDelta({ 1080, 1920 });
        // Switched off before the component is added, so the container, icon and hooks below are
        // all in place by the first showing.
        panelObject->SetActive(false);
        container = GameObject::Create("container", &panelObject->transform());
        engine::RectTransform::Of(*container).Stretch();
        panel = panelObject->AddComponent<ADRewardPanel>();
        panel->container = container;
        GameObject* iconObject = GameObject::Create("icon", &container->transform());
        engine::RectTransform::Of(*iconObject).SetSizeDelta({ 90, 90 });
        panel->icon = iconObject->AddComponent<engine::Image>();
        panel->icon->sprite = defaultPicture;
        // Differs from the icon's own 90 x 90, so a panel that swaps the sprite without resizing
        // the icon is caught.
        prizePicture->rect = { 0, 0, 200, 160 };
        panel->piecesIcon = [this](std::string_view type) {
            asked.push_back("piecesIcon " + std::string(type));
            return type == "dyson" ? prizePicture : nullptr;
        };
        panel->showInterstitial = [this](std::function<void(bool)> onDone) {
            asked.push_back("ShowInterstitial");
            pending = std::move(onDone);
        };
    }

    // The lower edge of the content: minus the screen height while it waits below the screen, 0
    // once it is in place.
    [[nodiscard]] float ContentOffset() const { return engine::RectTransform::Of(*container).OffsetMin().y; }

    GameObject* panelObject = nullptr;
    GameObject* container = nullptr;
    ADRewardPanel* panel = nullptr;
    std::shared_ptr<engine::Sprite> defaultPicture = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> prizePicture = std::make_shared<engine::Sprite>();
    std::function<void(bool)> pending;
};

TEST_F(ADRewardPanelTest, ADReward_SlidesUpFromBelowTheScreenOnEveryShowing)
{
    const float height = static_cast<float>(engine::kReferenceHeight);
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        panelObject->SetActive(true);
        EXPECT_FLOAT_EQ(ContentOffset(), -height);
        // The tolerance below is one frame of travel at 60 frames a second, 4000 / 60 or about 67
        // px, plus 1.
        engine.RunFor(0.25);
        // 4000 px/s for about a quarter of a second.
        EXPECT_NEAR(ContentOffset(), -(height - 1000), 4000.0f / 60 + 1);
        engine.RunFor(0.5);
        EXPECT_FLOAT_EQ(ContentOffset(), 0);
        // The upper edge has to arrive as well; moving the lower edge alone would stretch the
        // content instead of sliding it.
        EXPECT_NEAR(engine::RectTransform::Of(*container).OffsetMax().y, 0, 0.01)
            << "the content keeps its size";
        panel->OnCloseBtn();
        EXPECT_FALSE(panelObject->ActiveSelf());
        // Closing already puts the content back below the screen, ready for the second pass of the
        // loop.
        EXPECT_FLOAT_EQ(ContentOffset(), -height);
    }
    EXPECT_TRUE(asked.empty()) << "closing asks for no advert";
}

TEST_F(ADRewardPanelTest, ADReward_ShowsTheLastPrizeAtItsNaturalSize)
{
    struct Case {
        std::optional<std::string> lastPrize;
        bool prizeShown;
    };
    for (const Case& c : { Case { std::nullopt, false }, Case { "lv", false }, Case { "dyson", true } }) {
        SCOPED_TRACE(c.lastPrize.value_or("none"));
        // The cases share one panel, so the picture left by the previous case must go first. For
        // "lv" the lookup returns null and the default has to survive.
        panel->icon->sprite = defaultPicture;
        DataManager::Instance().lastPiecesItem.reset();
        if (c.lastPrize)
            DataManager::Instance().lastPiecesItem = PiecesItem { .type = *c.lastPrize };
        panelObject->SetActive(true);
        engine.RunFrames(1);
        EXPECT_EQ(panel->icon->sprite, c.prizeShown ? prizePicture : defaultPicture);
        if (c.prizeShown) {
            EXPECT_EQ(panel->icon->rectTransform().SizeDelta(), (engine::Vec2 { 200, 160 }));
        }
        panelObject->SetActive(false);
    }
}

TEST_F(ADRewardPanelTest, ADReward_AdButtonAsksForAnInterstitialAndHidesAtOnce)
{
    panelObject->SetActive(true);
    engine.RunFrames(1);
    panel->OnClickADBtn();
    EXPECT_EQ(asked, std::vector<std::string> { "ShowInterstitial" });
    EXPECT_FALSE(panelObject->ActiveSelf()) << "hidden before the interstitial has answered";
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(pending);
    // Whatever the interstitial does, the offer stays hidden and pays nothing.
    for (bool shown : { true, false }) {
        pending(shown);
        engine.RunFrames(2);
        EXPECT_FALSE(panelObject->ActiveSelf());
    }
}

} // namespace
