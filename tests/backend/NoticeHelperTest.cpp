#include "backend/NoticeHelper.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using NetAndNoti::NoticeHelper;

constexpr float kHidden = 1045;
constexpr float kHeight = 170;

class NoticeHelperTest : public ::testing::Test {
protected:
    NoticeHelperTest()
    {
        NoticeHelper::Helper = nullptr;
        helperObject = GameObject::Create("NoticeHelper");
        helperObject->SetActive(false);
        GameObject* banner = GameObject::Create("notice", &helperObject->transform());
        engine::RectTransform& rect = engine::RectTransform::Of(*banner);
        rect.SetSizeDelta({ 1000, kHeight });
        rect.SetAnchoredPosition({ 0, kHidden });
        helper = helperObject->AddComponent<NoticeHelper>();
        helper->notice = &banner->transform();
        helperObject->SetActive(true);
        engine.RunFrames(1);
    }
    ~NoticeHelperTest() override { NoticeHelper::Helper = nullptr; }

    [[nodiscard]] float BannerY() const { return helper->notice->LocalPosition().y; }

    engine::Engine engine;
    GameObject* helperObject = nullptr;
    NoticeHelper* helper = nullptr;
};

TEST_F(NoticeHelperTest, NoticeHelper_MeasuresTheHiddenPlaceAndHeightOnItsFirstFrame)
{
    EXPECT_FLOAT_EQ(helper->StartPosY(), kHidden);
    EXPECT_FLOAT_EQ(helper->NoticeHeight(), kHeight);
    EXPECT_EQ(NoticeHelper::Helper.get(), helper);
}

TEST_F(NoticeHelperTest, NoticeHelper_SlidesInOverOneSecondAndOutThreeSecondsAfterTheShow)
{
    helper->ShowNotice();
    engine.RunFor(0.5);
    // Half way through an ease-in-out slide is half way down.
    EXPECT_NEAR(BannerY(), kHidden - kHeight / 2, 8);
    engine.RunFor(0.55);
    EXPECT_FLOAT_EQ(BannerY(), kHidden - kHeight);
    engine.RunFor(1.9);
    EXPECT_FLOAT_EQ(BannerY(), kHidden - kHeight);
    engine.RunFor(0.55);
    EXPECT_GT(BannerY(), kHidden - kHeight);
    EXPECT_LT(BannerY(), kHidden);
    engine.RunFor(0.55);
    EXPECT_FLOAT_EQ(BannerY(), kHidden);
    EXPECT_EQ(helper->RunningMoves(), 0);
}

TEST_F(NoticeHelperTest, NoticeHelper_TwoNoticesOneSecondApartEachSlideInAndEachSlideOutThreeSecondsLater)
{
    helper->ShowNotice();
    engine.RunFor(1);
    helper->ShowNotice();
    // The second slide-in starts from where the banner is and ends in the same place.
    engine.RunFor(1.5);
    EXPECT_FLOAT_EQ(BannerY(), kHidden - kHeight);
    EXPECT_EQ(helper->RunningMoves(), 0);
    // The first notice's slide-out runs from 3 s to 4 s.
    engine.RunFor(1);
    EXPECT_EQ(helper->RunningMoves(), 1);
    EXPECT_GT(BannerY(), kHidden - kHeight);
    engine.RunFor(0.6);
    EXPECT_FLOAT_EQ(BannerY(), kHidden);
    // The second notice's own slide-out runs from 4 s to 5 s.
    EXPECT_EQ(helper->RunningMoves(), 1);
    engine.RunFor(1);
    EXPECT_EQ(helper->RunningMoves(), 0);
    EXPECT_FLOAT_EQ(BannerY(), kHidden);
}

TEST_F(NoticeHelperTest, NoticeHelper_ALaterCopyRemovesItselfAndTheFirstSurvivesSceneLoads)
{
    GameObject* copy = GameObject::Create("NoticeHelper");
    copy->AddComponent<NoticeHelper>();
    engine.RunFrames(1);
    EXPECT_EQ(NoticeHelper::Helper.get(), helper);
    EXPECT_EQ(GameObject::Find("NoticeHelper"), helperObject);
    EXPECT_EQ(helperObject->GetScene(), &engine.Scenes().PersistentScene());
}

} // namespace
