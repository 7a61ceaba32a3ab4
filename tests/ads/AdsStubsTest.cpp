/*
 * Checks that the three ad stubs keep their first instance when the game scene is loaded again.
 * The test holds raw pointers from the first load, compares them with the static instance of each
 * class after the second, and then counts the live AdsCount objects to see that the duplicate has
 * gone.
 */
#include "ads/AdsController.h"
#include "ads/AdsCount.h"
#include "ads/VideoAdsStub.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

using engine::GameObject;

namespace {

// The stubs are made afresh with every game scene; only the first of each lives on.
void BuildStubs(engine::Scene&)
{
    GameObject::Create("AdsController")->AddComponent<AdsController>();
    GameObject::Create("AdsCount")->AddComponent<AdsCount>();
    GameObject::Create("VideoAdsStub")->AddComponent<VideoAdsStub>()->gameID = "scene id";
}

TEST(AdsStubs, AdsStubs_FirstInstanceLastsAcrossScenesAndLaterOnesGo)
{
    engine::Engine engine;
    engine.Scenes().Register("Game", BuildStubs);
    engine.Scenes().LoadImmediately("Game");
    engine.Step();
    AdsController* controller = AdsController::instance.get();
    AdsCount* count = AdsCount::instance.get();
    VideoAdsStub* video = VideoAdsStub::instance.get();
    ASSERT_TRUE(controller && count && video);
    EXPECT_EQ(count->countAds, 0);
    EXPECT_EQ(video->gameID, "");
    // Raising the count marks the first counter: a fresh one would read 0 after the reload.
    count->IncreaseCount();

    engine.Scenes().LoadScene("Game");
    engine.RunFrames(2);
    EXPECT_EQ(AdsController::instance.get(), controller);
    EXPECT_EQ(AdsCount::instance.get(), count);
    EXPECT_EQ(VideoAdsStub::instance.get(), video);
    EXPECT_EQ(count->countAds, 1);
    int counters = 0;
    for (const auto& object : engine.GetWorld().Objects()) {
        // A destroyed object can still be in the list, so it is skipped.
        if (object->Name() == "AdsCount" && !object->IsDestroyed())
            ++counters;
    }
    EXPECT_EQ(counters, 1);
}

} // namespace
