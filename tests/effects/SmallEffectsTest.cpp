/*
 * Drives the small visual effects on the virtual clock and reads the outcome back from the
 * object's transform, the audio service or the tween state. The fixture owns an engine and points
 * the resource root at the game's assets, because the panel tests load a real clip. A test builds
 * an object, attaches the effect, runs frames and compares scale or z angle with what the timing
 * predicts. Hiding matters: it ends the spin of LightImage, while the swing of Light goes on.
 */
#include "effects/EffectPanel.h"
#include "effects/Light.h"
#include "effects/LightImage.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::GameObject;

// 60 frames a second on the virtual clock.
class SmallEffectsTest : public ::testing::Test {
protected:
    SmallEffectsTest()
    {
        (void)engine::TweenRunner::Get();
        // The resource root is shared by the whole process, so the old value is kept here and put
        // back by the destructor; otherwise later tests would look for their files under the wrong
        // folder.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(LK_ASSETS_DIR);
    }
    ~SmallEffectsTest() override { engine::Resources::SetRoot(previousRoot); }

    [[nodiscard]] static float Scale(GameObject& object) { return object.transform().LocalScale().x; }
    [[nodiscard]] static float Turn(GameObject& object) { return object.transform().LocalEulerAngles().z; }

    std::filesystem::path previousRoot;
    engine::Engine engine;
};

TEST_F(SmallEffectsTest, EffectPanel_EachShowingRestartsTheBounceWithTheSound)
{
    engine::Audio& audio = engine::Audio::Get();
    GameObject* panel = GameObject::Create("VictoryPanel");
    // Hidden before the effect is attached, so that the clip is in place by the time the first
    // showing needs it.
    panel->SetActive(false);
    auto* effect = panel->AddComponent<EffectPanel>();
    effect->sound_popup = audio.LoadClip("MG_AudioClips/MG_AC_PopUp");
    ASSERT_NE(effect->sound_popup, nullptr);
    panel->SetActive(true);
    EXPECT_EQ(audio.OneShotsPlaying(), 1) << "the first showing plays the sound";

    engine.RunFor(0.5);
    EXPECT_NE(Scale(*panel), EffectPanel::kStartScale) << "half way through the bounce";

    // The first sound may still be running after 0.5 s, so the check below is relative to this
    // count.
    int soundingBefore = audio.OneShotsPlaying();
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(Scale(*panel), EffectPanel::kStartScale) << "the second showing starts again at 0.9";
    EXPECT_EQ(audio.OneShotsPlaying(), soundingBefore + 1) << "the second showing plays the sound again";

    // The first step peaks at 1.1, the second dips back to 0.9, and it settles at 1.0 after 1.22 s.
    float peak = 0;
    // Starts above the scales of the bounce. It is recorded only once the peak has passed 1.09,
    // because the bounce begins at 0.9 and that start would otherwise pass for the dip.
    float dip = 2;
    for (int frame = 0; frame < 24; ++frame) {
        engine.RunFrames(1);
        peak = std::max(peak, Scale(*panel));
        if (peak > 1.09f)
            dip = std::min(dip, Scale(*panel));
    }
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    EXPECT_NEAR(dip, 0.9f, 0.01f);
    // The 24 frames above took 0.4 s; with this second the total is 1.4 s, past the 1.22 s of the
    // bounce.
    engine.RunFor(1.0);
    EXPECT_NEAR(Scale(*panel), 1.0f, 0.001f);
}

TEST_F(SmallEffectsTest, EffectPanel_TouchBouncesWithoutTheSound)
{
    engine::Audio& audio = engine::Audio::Get();
    GameObject* panel = GameObject::Create("ResultPanel");
    auto* effect = panel->AddComponent<EffectPanel>();
    effect->sound_popup = audio.LoadClip("MG_AudioClips/MG_AC_PopUp");
    // Long enough for a bounce of 1.22 s to be over, so touch() acts on a settled panel.
    engine.RunFor(2);
    ASSERT_EQ(audio.OneShotsPlaying(), 0);

    effect->touch();
    EXPECT_FLOAT_EQ(Scale(*panel), EffectPanel::kStartScale);
    engine.RunFrames(1);
    EXPECT_EQ(audio.OneShotsPlaying(), 0);
}

TEST_F(SmallEffectsTest, LightImage_SpinsWhileShownAndStopsWhenHidden)
{
    GameObject* rays = GameObject::Create("Glow");
    auto* light = rays->AddComponent<LightImage>();
    engine.RunFor(1);
    EXPECT_NEAR(Turn(*rays), 120, 3) << "120 degrees a second";

    rays->SetActive(false);
    EXPECT_FALSE(light->myTweener.IsActive());
    float stoppedAt = Turn(*rays);
    engine.RunFor(1);
    EXPECT_FLOAT_EQ(Turn(*rays), stoppedAt) << "a hidden light does not turn";

    rays->SetActive(true);
    EXPECT_TRUE(light->myTweener.IsActive()) << "showing it again starts a new spin";
    EXPECT_EQ(engine::TweenRunner::Get().ActiveCount(), 1u) << "the old spin is gone";
    engine.RunFor(0.5);
    // Half a second adds about 60 degrees to the 120 already turned. A spin begun again from zero
    // would stand near 60 and fail.
    EXPECT_GT(Turn(*rays), stoppedAt + 50);
}

TEST_F(SmallEffectsTest, Light_SwingsBackToUprightAndKeepsRunning)
{
    GameObject* upright = GameObject::Create("Upright");
    upright->AddComponent<Light>();
    GameObject* tilted = GameObject::Create("Tilted");
    // Tilted before the light is attached, so 40 degrees is the angle its swing starts from.
    tilted->transform().SetLocalEulerAngles({ 0, 0, 40 });
    tilted->AddComponent<Light>();

    engine.RunFor(0.5);
    EXPECT_NEAR(Turn(*upright), 0, 0.01f) << "an upright light does not turn";
    EXPECT_LT(Turn(*tilted), 40);
    // Frames 31 to 60 lead up to the end of the first second. The lowest angle is kept because the
    // swing may already have jumped back towards 40 on the last frame.
    float lowest = 40;
    for (int frame = 0; frame < 30; ++frame) {
        engine.RunFrames(1);
        lowest = std::min(lowest, Turn(*tilted));
    }
    EXPECT_NEAR(lowest, 0, 1) << "home by the end of the second";
    engine.RunFor(0.3);
    EXPECT_GT(Turn(*tilted), 2) << "the restart swings it from its first angle again";

    tilted->SetActive(false);
    EXPECT_TRUE(engine::Tweens::IsTweening(tilted->transform())) << "hiding does not stop it";
}

} // namespace
