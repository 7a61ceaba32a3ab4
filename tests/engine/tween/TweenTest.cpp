#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    static GameObject* Make(const char* name, Vec3 position = {})
    {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(position);
        return object;
    }
    static float X(const GameObject* o) { return o->transform().Position().x; }

    Engine engine;
};

// Writes into the object it sits on, so a tween that outlived it would touch freed memory.
class Meter : public Component {
public:
    float value = 0;
};

} // namespace

TEST_F(TweenTest, Move_LandsExactlyOnEndAtItsDuration)
{
    GameObject* card = Make("card", { 0.1f, 0.2f, 0 });
    const Vec3 end { 0.7f, -3.3f, 90 };
    int completions = 0;
    Tweens::Move(card->transform(), end, 0.3f).OnComplete([&] {
        ++completions;
        EXPECT_EQ(card->transform().Position(), end);
    });
    engine.RunFrames(17);
    EXPECT_NE(card->transform().Position(), end);
    EXPECT_EQ(completions, 0);
    engine.RunFrames(1);
    EXPECT_EQ(card->transform().Position(), end);
    EXPECT_EQ(completions, 1);
    engine.RunFrames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, Delay_PostponesTheStartAndTheReadingOfTheStartValue)
{
    GameObject* card = Make("card");
    Tween move = Tweens::MoveX(card->transform(), 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    engine.RunFrames(15);
    // Moved by someone else while the tween waits: the tween starts from here.
    card->transform().SetPosition({ 5, 0, 0 });
    engine.RunFrames(15);
    EXPECT_FLOAT_EQ(X(card), 5);
    EXPECT_TRUE(move.IsPlaying());
    engine.RunFrames(15);
    EXPECT_NEAR(X(card), 7.5f, 1e-4f);
    engine.RunFrames(15);
    EXPECT_EQ(X(card), 10);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, Tween_DefaultEaseIsOutQuad)
{
    float value = 0;
    Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 100, 1);
    engine.RunFrames(30);
    EXPECT_NEAR(value, 75, 1e-3f);
}

TEST_F(TweenTest, Loops_RestartAndYoyo)
{
    float restart = 0;
    float yoyo = 0;
    int restartSteps = 0;
    int restartDone = 0;
    Tweens::Float([&] { return restart; }, [&](float v) { restart = v; }, 10, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++restartSteps; })
        .OnComplete([&] { ++restartDone; });
    Tweens::Float([&] { return yoyo; }, [&](float v) { yoyo = v; }, 10, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    engine.RunFrames(40); // 0.667 s: the second loop
    EXPECT_NEAR(restart, 3.333f, 1e-3f);
    EXPECT_NEAR(yoyo, 6.667f, 1e-3f);
    EXPECT_EQ(restartSteps, 1);
    engine.RunFrames(20);
    EXPECT_EQ(yoyo, 0);
    engine.RunFrames(30);
    EXPECT_EQ(restart, 10);
    EXPECT_EQ(restartSteps, 3);
    EXPECT_EQ(restartDone, 1);
}

TEST_F(TweenTest, Kill_ByTargetStopsOnlyThatObjectsTweens)
{
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    bool aDone = false;
    Tween aMove = Tweens::MoveX(a->transform(), 10, 1).OnComplete([&] { aDone = true; });
    Tweens::Scale(a->transform(), 2, 1);
    Tween bMove = Tweens::MoveX(b->transform(), 10, 1);
    engine.RunFrames(30);
    float stoppedAt = X(a);
    EXPECT_TRUE(Tweens::IsTweening(a->transform()));

    EXPECT_EQ(Tweens::Kill(a->transform()), 2);
    engine.RunFrames(10);
    EXPECT_EQ(X(a), stoppedAt);
    EXPECT_FALSE(aDone);
    EXPECT_FALSE(aMove.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(a->transform()));
    EXPECT_TRUE(bMove.IsPlaying());
}

TEST_F(TweenTest, Kill_WithCompleteJumpsToTheEndAndCallsOnComplete)
{
    GameObject* a = Make("a");
    int done = 0;
    Tweens::Move(a->transform(), { 3, 4, 0 }, 1).OnComplete([&] { ++done; });
    engine.RunFrames(3);
    Tweens::Kill(a->transform(), true);
    EXPECT_EQ(a->transform().Position(), (Vec3 { 3, 4, 0 }));
    EXPECT_EQ(done, 1);
    engine.RunFrames(60);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, Kill_InsideCallbacksIsSafe)
{
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Tween other = Tweens::MoveX(b->transform(), 10, 1);
    Tween self;
    self = Tweens::MoveX(a->transform(), 10, 1).OnUpdate([&] {
        other.Kill();
        self.Kill(true);
        Tweens::KillAll();
    });
    engine.RunFrames(3);
    EXPECT_EQ(X(a), 10);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_LT(X(b), 1);
}

TEST_F(TweenTest, Tween_MadeInACallbackStartsOnTheNextFrame)
{
    GameObject* a = Make("a");
    Tween second;
    Tweens::MoveX(a->transform(), 1, 0.1f).OnComplete([&] {
        second = Tweens::MoveX(a->transform(), 2, 0.5f).SetEase(Ease::Linear);
    });
    engine.RunFrames(6);
    ASSERT_TRUE(second);
    EXPECT_EQ(X(a), 1);
    EXPECT_EQ(second.Elapsed(), 0);
    engine.RunFrames(15);
    EXPECT_NEAR(X(a), 1.5f, 1e-4f);
}

TEST_F(TweenTest, Tween_OfADestroyedTargetStopsSilently)
{
    GameObject* card = Make("card");
    auto* meter = card->AddComponent<Meter>();
    bool done = false;
    Tween move = Tweens::MoveX(card->transform(), 10, 0.5f).OnComplete([&] { done = true; });
    Tween fill
        = Tweens::Float([meter] { return meter->value; }, [meter](float v) { meter->value = v; }, 1, 0.5f)
              .SetTarget(meter)
              .OnComplete([&] { done = true; });
    engine.RunFrames(5);
    GameObject::Destroy(card);
    engine.RunFrames(60);
    EXPECT_FALSE(done);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    move.Kill(true);
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, Rotate_ModesTurnTheRightWay)
{
    struct Case {
        RotateMode mode;
        float from;
        float to;
        float halfway;
        float end;
    };
    const Case cases[] = {
        { RotateMode::FastBeyond360, 0, 720, 360, 720 },
        { RotateMode::Fast, 0, 720, 0, 720 },
        { RotateMode::Fast, 350, 10, 360, 10 },
        { RotateMode::Fast, 10, 270, -40, 270 },
        { RotateMode::LocalAxisAdd, 30, 90, 75, 120 },
    };
    for (const Case& c : cases) {
        GameObject* wheel = Make("wheel");
        wheel->transform().SetLocalEulerAngles({ 0, 0, c.from });
        Tweens::LocalRotate(wheel->transform(), { 0, 0, c.to }, 1, c.mode).SetEase(Ease::Linear);
        engine.RunFrames(30);
        EXPECT_NEAR(wheel->transform().LocalEulerAngles().z, c.halfway, 1e-3f) << c.from << " to " << c.to;
        engine.RunFrames(30);
        EXPECT_EQ(wheel->transform().LocalEulerAngles().z, c.end) << c.from << " to " << c.to;
    }
}

TEST_F(TweenTest, Rotate_RelativeAddsToTheStart)
{
    GameObject* wheel = Make("wheel");
    wheel->transform().SetEulerAngles({ 0, 0, 45 });
    Tweens::Rotate(wheel->transform(), { 0, 0, 720 }, 1, RotateMode::FastBeyond360).SetRelative();
    engine.RunFrames(60);
    EXPECT_EQ(wheel->transform().EulerAngles().z, 765);
}

TEST_F(TweenTest, TimeScale_HalfDoublesTheRealDurationButNotForUnscaledTweens)
{
    engine.timeScale = 0.5f;
    GameObject* scaled = Make("scaled");
    GameObject* unscaled = Make("unscaled");
    Tweens::MoveX(scaled->transform(), 1, 0.3f);
    Tweens::MoveX(unscaled->transform(), 1, 0.3f).SetUpdate(true);
    engine.RunFrames(18);
    EXPECT_EQ(X(unscaled), 1);
    EXPECT_LT(X(scaled), 1);
    engine.RunFrames(17);
    EXPECT_LT(X(scaled), 1);
    engine.RunFrames(1);
    EXPECT_EQ(X(scaled), 1);
}

TEST_F(TweenTest, Shake_MovesAboutAndReturnsToTheStart)
{
    Random::InitState(7);
    GameObject* card = Make("card", { 2, 3, 0 });
    float farthest = 0;
    Tweens::ShakePosition(card->transform(), 0.5f, 0.4f).OnUpdate([&] {
        Vec3 d = card->transform().Position() - Vec3 { 2, 3, 0 };
        farthest = std::max(farthest, d.Length());
        EXPECT_EQ(d.z, 0);
    });
    engine.RunFrames(30);
    EXPECT_GT(farthest, 0.1f);
    EXPECT_LE(farthest, 0.4f + 1e-4f);
    EXPECT_EQ(card->transform().Position(), (Vec3 { 2, 3, 0 }));
}

TEST_F(TweenTest, Scale_AndLocalMoveWorkInLocalSpace)
{
    GameObject* parent = Make("parent", { 10, 0, 0 });
    GameObject* child = GameObject::Create("child", &parent->transform());
    Tweens::LocalMove(child->transform(), { 1, 2, 0 }, 0.2f);
    Tweens::Scale(child->transform(), 3, 0.2f);
    engine.RunFrames(12);
    EXPECT_EQ(child->transform().LocalPosition(), (Vec3 { 1, 2, 0 }));
    EXPECT_EQ(child->transform().Position(), (Vec3 { 11, 2, 0 }));
    EXPECT_EQ(child->transform().LocalScale(), (Vec3 { 3, 3, 3 }));
}

TEST_F(TweenTest, To_TweensColoursAndRelativeValues)
{
    Color tint { 1, 1, 1, 0 };
    float level = 2;
    Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, Color { 0.5f, 0, 1, 1 }, 0.5f)
        .SetEase(Ease::Linear);
    Tweens::Float([&] { return level; }, [&](float v) { level = v; }, 3, 0.5f)
        .SetRelative()
        .SetEase(Ease::Linear);
    engine.RunFrames(15);
    EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
    EXPECT_NEAR(tint.r, 0.75f, 1e-4f);
    EXPECT_NEAR(level, 3.5f, 1e-4f);
    engine.RunFrames(15);
    EXPECT_EQ(tint, (Color { 0.5f, 0, 1, 1 }));
    EXPECT_EQ(level, 5);
}

// A window rests through a tween only when nobody could see it move: one looping for ever, with no
// callback of its own, on an object hidden from the player.
TEST_F(TweenTest, Runner_HasNoWorkForAnEndlessLoopOnAHiddenObject)
{
    struct Case {
        const char* what;
        int loops;
        bool hidden;
        bool stepCallback;
        bool expected;
    };
    const Case cases[] = {
        { "an endless loop on a hidden object", -1, true, false, false },
        { "an endless loop on a shown object", -1, false, false, true },
        { "a finite tween on a hidden object, which still ends at its time", 3, true, false, true },
        { "an endless loop on a hidden object that calls back each loop", -1, true, true, true },
    };
    for (const Case& c : cases) {
        Engine local;
        GameObject* panel = Make("panel");
        GameObject* bit = GameObject::Create("bit", &panel->transform());
        auto tween = Tweens::LocalMoveY(bit->transform(), -3, 2.5f).SetLoops(c.loops).SetTarget(bit);
        if (c.stepCallback)
            tween.OnStepComplete([] {});
        panel->SetActive(!c.hidden);
        local.Step();
        EXPECT_EQ(TweenRunner::Get().HasWorkNextFrame(), c.expected) << c.what;
    }
}

// Confetti falling for ever on a closed panel: nothing moves while the panel is hidden, and the frame
// it shows again puts every bit where it would have been had it fallen all along.
TEST_F(TweenTest, Runner_EndlessLoopOnAHiddenObjectWaitsUnseenAndShowsInStep)
{
    GameObject* shown = Make("shown");
    GameObject* closed = Make("closed");
    std::vector<GameObject*> bits;
    for (GameObject* panel : { shown, closed }) {
        GameObject* bit = GameObject::Create("bit", &panel->transform());
        bit->transform().SetLocalPosition({ 0, 8.8f, 0 });
        Tweens::LocalMoveY(bit->transform(), 2.3f, 2.9f).SetEase(Ease::InOutSine).SetLoops(-1).SetTarget(bit);
        bits.push_back(bit);
    }
    engine.RunFrames(20);
    ASSERT_EQ(bits[0]->transform().LocalPosition(), bits[1]->transform().LocalPosition());
    closed->SetActive(false);
    engine.RunFrames(1);
    Vec3 hiddenAt = bits[1]->transform().LocalPosition();
    for (int frames : { 7, 173, 1 }) {
        engine.RunFrames(frames);
        EXPECT_EQ(bits[1]->transform().LocalPosition(), hiddenAt) << frames;
        EXPECT_NE(bits[0]->transform().LocalPosition(), hiddenAt) << frames;
    }
    closed->SetActive(true);
    for (int frame = 0; frame < 90; ++frame) {
        engine.RunFrames(1);
        ASSERT_EQ(bits[1]->transform().LocalPosition(), bits[0]->transform().LocalPosition()) << frame;
    }
}
