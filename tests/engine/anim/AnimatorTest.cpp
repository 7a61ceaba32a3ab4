/*
 * Checks how Animator plays named clips and reports their end. The fixture registers two clips on
 * one box and a listener that appends finished state names to a shared list, so a test calls Play,
 * runs an exact number of frames and compares that list. At 60 frames a second "Open" lasts 30
 * frames and "Spin" 60. A clip that is replaced, hidden or destroyed before its end must leave no
 * entry.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box = GameObject::Create("box");
        animator = box->AddComponent<Animator>();
        // "Open" grows the box over 0.5 s; "Spin" turns it over 1 s.
        animator->AddState("Open", [](GameObject& o) {
            return Sequence::Create().Append(Tweens::Scale(o.transform(), 2, 0.5f).SetEase(Ease::Linear));
        });
        animator->AddState("Spin", [](GameObject& o) {
            return Sequence::Create().Append(
                Tweens::LocalRotate(o.transform(), { 0, 0, 360 }, 1, RotateMode::FastBeyond360));
        });
        animator->OnAnimationEvent([this](const std::string& state) { events.push_back(state); });
    }

    float Scale() const { return box->transform().LocalScale().x; }

    Engine engine;
    GameObject* box = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

} // namespace

TEST_F(AnimatorTest, Play_RunsTheClipAndRaisesTheEventOnceAtItsEnd)
{
    animator->Play("Open");
    EXPECT_EQ(animator->CurrentState(), "Open");
    engine.RunFrames(29);
    EXPECT_TRUE(events.empty());
    engine.RunFrames(1);
    EXPECT_EQ(Scale(), 2);
    // A further 30 frames would reveal a second event or a clip that starts over.
    engine.RunFrames(30);
    EXPECT_EQ(events, std::vector<std::string> { "Open" });
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorTest, Play_StopsTheCurrentClipAndStartsTheNewOneFromItsStart)
{
    animator->Play("Open");
    engine.RunFrames(15);
    animator->Play("Spin");
    engine.RunFrames(60);
    EXPECT_EQ(events, std::vector<std::string> { "Spin" });
    // "Open" was cut off after 15 of its 30 frames, halfway from 1 to 2, and "Spin" leaves the
    // scale alone, so 1.5 remains.
    EXPECT_NEAR(Scale(), 1.5f, 1e-4f);
    EXPECT_EQ(box->transform().LocalEulerAngles().z, 360);
    // Playing the same state again starts it over: the box grows from where it is.
    animator->Play("Open");
    engine.RunFrames(15);
    animator->Play("Open");
    engine.RunFrames(30);
    // The "Open" that was interrupted after 15 frames adds no entry, so the name appears once.
    EXPECT_EQ(events, (std::vector<std::string> { "Spin", "Open" }));
}

TEST_F(AnimatorTest, Play_UnknownStateChangesNothing)
{
    animator->Play("Open");
    engine.RunFrames(10);
    animator->Play("Close");
    EXPECT_EQ(animator->CurrentState(), "Open");
    // With the 10 frames before the unknown name this makes exactly 30, so the event arrives now
    // only if "Open" was neither stopped nor restarted.
    engine.RunFrames(20);
    EXPECT_EQ(events, std::vector<std::string> { "Open" });
}

TEST_F(AnimatorTest, Listener_CanChainTheNextState)
{
    // Added beside the listener from SetUp, which goes on recording. Play is called here from
    // inside the event, so the animator must accept a new clip while it is still reporting the old
    // one.
    animator->OnAnimationEvent([this](const std::string& state) {
        if (state == "Open")
            animator->Play("Spin");
    });
    animator->Play("Open");
    // The two clips need 30 + 60 = 90 frames; the rest is slack.
    engine.RunFrames(100);
    EXPECT_EQ(events, (std::vector<std::string> { "Open", "Spin" }));
    EXPECT_EQ(animator->CurrentState(), "Spin");
}

TEST_F(AnimatorTest, DefaultState_PlaysEachTimeTheObjectIsShown)
{
    box->SetActive(false);
    animator->SetDefaultState("Open");
    // Longer than the 30 frames of the clip, so a default state running on a hidden object would
    // have shown up.
    engine.RunFrames(40);
    EXPECT_TRUE(events.empty());
    box->SetActive(true);
    engine.RunFrames(30);
    EXPECT_EQ(events, std::vector<std::string> { "Open" });
    // Hidden halfway through: the clip stops and no event arrives.
    box->transform().SetLocalScale({ 1, 1, 1 });
    box->SetActive(false);
    box->SetActive(true);
    engine.RunFrames(10);
    box->SetActive(false);
    engine.RunFrames(60);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnimatorTest, DestroyedAnimator_StopsItsClipSilently)
{
    animator->Play("Spin");
    engine.RunFrames(10);
    GameObject::Destroy(box);
    // 80 frames in total, well past the 60 at which "Spin" would have reported its end.
    engine.RunFrames(70);
    EXPECT_TRUE(events.empty());
}
