/*
 * Checks how a Sequence lays tweens, intervals and callbacks on one timeline and plays them. Each
 * test builds a sequence, steps the fixture's engine by a number of frames and looks at the values
 * or the journal. The expected numbers rest on 60 frames to a second, so 0.1 seconds is 6 frames.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    // Notes what happened and in which frame.
    std::function<void()> Note(std::string what)
    {
        // The frame is read when the callback runs, not when it is made. It holds a pointer to the
        // fixture, so it must not run after the test has ended.
        return [this, what = std::move(what)] { journal.emplace_back(what, Time::FrameCount()); };
    }

    Engine engine;
    std::vector<std::pair<std::string, int64_t>> journal;
};

} // namespace

TEST_F(SequenceTest, Sequence_RunsTweensIntervalsAndCallbacksInOrder)
{
    float value = 0;
    Sequence s = Sequence::Create();
    // PrependInterval comes late in the chain but shifts everything before it by 0.1 seconds. So
    // "first" falls on frame 6, the tween ends at 6 + 12 = 18, and the second interval ends at 24,
    // together with the sequence.
    s.AppendCallback(Note("first"))
        .Append(Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 0.2f)
                    .OnComplete(Note("tween")))
        .AppendInterval(0.1f)
        .AppendCallback(Note("after interval"))
        .PrependInterval(0.1f)
        .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.4f);
    engine.RunFrames(30);
    const std::vector<std::pair<std::string, int64_t>> expected { { "first", 6 }, { "tween", 18 },
        { "after interval", 24 }, { "done", 24 } };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, Sequence_ReadsEachStartValueWhenItsTweenBegins)
{
    GameObject* card = GameObject::Create("card");
    Transform& t = card->transform();
    Sequence s = Sequence::Create();
    // The first move takes 0 to 0.5 seconds. Join starts the scale together with the second move,
    // at 0.5, and Insert puts the rotation at 0.25 to 0.75, which does not lengthen the whole.
    s.Append(Tweens::Move(t, { 1, 0, 0 }, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Move(t, { 1, 1, 0 }, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(t, 2, 0.5f).SetEase(Ease::Linear))
        .Insert(0.25f, Tweens::LocalRotate(t, { 0, 0, 90 }, 0.5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    engine.RunFrames(45);
    // At 0.75 seconds the second move is halfway. Had it read its start when it was built, x would
    // be halfway from 0 to 1 here instead of at 1.
    EXPECT_NEAR(t.Position().x, 1, 1e-5f);
    EXPECT_NEAR(t.Position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(t.LocalScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(t.LocalEulerAngles().z, 90);
    engine.RunFrames(15);
    EXPECT_EQ(t.Position(), (Vec3 { 1, 1, 0 }));
    EXPECT_EQ(t.LocalScale(), (Vec3 { 2, 2, 2 }));
}

TEST_F(SequenceTest, Sequence_RestartLoopReplaysFromTheStart)
{
    float value = 0;
    int callbacks = 0;
    int completions = 0;
    Sequence::Create()
        .Append(
            Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(2)
        .OnComplete([&] { ++completions; });
    engine.RunFrames(45);
    // 45 frames are 0.75 seconds, halfway through the second pass. The value climbs from 0 again,
    // although it stood at 1 when the first pass ended.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_EQ(callbacks, 1);
    engine.RunFrames(30);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(callbacks, 2);
    // The callback runs once per pass, but completion comes once, after the last pass.
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, Sequence_KilledFromItsOwnCallbackStopsThere)
{
    float value = 0;
    Sequence s = Sequence::Create();
    // The callback holds s by reference, so s must outlive the run. Neither the tween after the
    // kill nor OnComplete may run.
    s.AppendInterval(0.1f)
        .AppendCallback([&] { s.Kill(); })
        .Append(Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 0.2f))
        .OnComplete(Note("done"));
    engine.RunFrames(60);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, Sequence_KillByTargetReachesSequencesAndNestedTweensDieWithTheirObject)
{
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Sequence s = Sequence::Create();
    s.Append(Tweens::MoveX(a->transform(), 5, 0.2f))
        .Append(Tweens::MoveX(b->transform(), 5, 0.2f))
        .SetTarget(b)
        .OnComplete(Note("done"));
    engine.RunFrames(3);
    GameObject::Destroy(a);
    // 23 frames in all, one short of the 24 that both moves take, so b is still on its way.
    // Destroying a ended its own move but not the sequence.
    engine.RunFrames(20);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_GT(b->transform().Position().x, 0);
    // The sequence is found through its target b. Passing true finishes it first, so b lands on 5
    // and "done" is noted once.
    Tweens::Kill(b, true);
    EXPECT_EQ(b->transform().Position().x, 5);
    ASSERT_EQ(journal.size(), 1u);
}

TEST_F(SequenceTest, Sequence_RefusesARunningTween)
{
    float value = 0;
    Tween running = Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 1);
    engine.RunFrames(1);
    Sequence s = Sequence::Create();
    // The tween has already played a frame, so it is not taken in: the duration stays 0 and the
    // tween finishes its 60 frames on its own.
    s.Append(running);
    EXPECT_FLOAT_EQ(s.Duration(), 0);
    engine.RunFrames(59);
    EXPECT_EQ(value, 1);
}
