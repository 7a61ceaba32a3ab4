/*
 * Checks when suspended routines resume and how long the engine may rest before it has work again.
 * Stepper routines note frame numbers in a list, and the tests compare these with the number of
 * frames run. The default engine moves on by exactly one sixtieth of a second per frame, so waits
 * can be checked to the frame. Resting times come from SecondsUntilWork, which weighs the pending
 * waits, starts and scene loads.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// A component whose routines note the frame at which each step ran.
class Stepper : public Component {
public:
    // Holds frame numbers, except that Child adds -1 as a marker for its own end.
    std::vector<int64_t> frames;

    Routine WaitGame(double seconds)
    {
        frames.push_back(Time::FrameCount());
        co_await WaitForSeconds(seconds);
        frames.push_back(Time::FrameCount());
    }

    Routine WaitReal(double seconds)
    {
        co_await WaitForSecondsRealtime(seconds);
        frames.push_back(Time::FrameCount());
    }

    // Has no end of its own; it stops when its object is deactivated or destroyed.
    Routine EveryFrame()
    {
        for (;;) {
            frames.push_back(Time::FrameCount());
            co_await NextFrame();
        }
    }

    Routine Child()
    {
        co_await WaitForSeconds(0.1);
        frames.push_back(-1);
    }

    Routine Parent()
    {
        // The child runs to its first wait inside this call, so its 0.1 seconds count from the
        // same moment as the parent's start.
        RoutineHandle child = StartCoroutine(Child());
        co_await child;
        frames.push_back(Time::FrameCount());
    }

    // Taken by value so that the suspended routine holds its own share of the operation; a
    // reference could dangle after the caller's pointer is gone.
    Routine Operation(std::shared_ptr<AsyncOperation> operation)
    {
        co_await operation;
        frames.push_back(Time::FrameCount());
    }

    Routine EndOfFrame()
    {
        co_await WaitForEndOfFrame();
        frames.push_back(Time::FrameCount());
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Stepper& Make() { return *GameObject::Create("stepper")->AddComponent<Stepper>(); }
    Engine engine;
};

} // namespace

TEST_F(RoutineTest, Routine_StartsEagerlyAndWaitsExactFrameCount)
{
    Stepper& s = Make();
    s.StartCoroutine(s.WaitGame(0.5));
    ASSERT_EQ(s.frames.size(), 1u) << "the body runs to its first wait at once";
    engine.RunFrames(29);
    EXPECT_EQ(s.frames.size(), 1u);
    engine.Step();
    ASSERT_EQ(s.frames.size(), 2u);
    EXPECT_EQ(s.frames[1], 30) << "0.5 s at 60 frames a second is exactly 30 frames";
}

TEST_F(RoutineTest, Routine_GameAndRealWaitsUnderHalfTimeScale)
{
    Stepper& s = Make();
    Time::SetTimeScale(0.5f);
    s.StartCoroutine(s.WaitGame(1.0));
    s.StartCoroutine(s.WaitReal(1.0));
    engine.RunFrames(130);
    // The three entries are the start of WaitGame, the end of the real wait and the end of the
    // game wait. At scale 0.5 a frame adds 1/120 of a game second, so one second takes 120 frames.
    ASSERT_EQ(s.frames.size(), 3u);
    EXPECT_EQ(s.frames[1], 60) << "real-time wait ignores the time scale";
    EXPECT_EQ(s.frames[2], 120) << "a second of game time takes two real seconds at scale 0.5";
}

TEST_F(RoutineTest, Routine_StopsWhenObjectDeactivatedAndOnDestroy)
{
    Stepper& s = Make();
    RoutineHandle loop = s.StartCoroutine(s.EveryFrame());
    engine.RunFrames(3);
    // One entry comes from the start itself and three from the frames.
    EXPECT_EQ(s.frames.size(), 4u);
    s.gameObject().SetActive(false);
    EXPECT_FALSE(loop.IsRunning());
    engine.RunFrames(3);
    s.gameObject().SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(s.frames.size(), 4u) << "a stopped routine does not come back with its object";

    RoutineHandle again = s.StartCoroutine(s.EveryFrame());
    GameObject::Destroy(&s.gameObject());
    engine.Step();
    EXPECT_FALSE(again.IsRunning());
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, Routine_AwaitsChildRoutineAndAsyncOperation)
{
    Stepper& s = Make();
    s.StartCoroutine(s.Parent());
    auto operation = std::make_shared<AsyncOperation>();
    s.StartCoroutine(s.Operation(operation));
    engine.RunFrames(10);
    operation->Complete();
    engine.Step();
    // The child ends after 0.1 * 60 = 6 frames and the parent follows in that same frame. The
    // operation completes after frame 10, so its routine resumes in frame 11.
    ASSERT_EQ(s.frames.size(), 3u);
    EXPECT_EQ(s.frames[0], -1);
    EXPECT_EQ(s.frames[1], 6) << "the parent resumes in the frame its child finished";
    EXPECT_EQ(s.frames[2], 11);
}

TEST_F(RoutineTest, Routine_EndOfFrameResumesInTheSameFrame)
{
    Stepper& s = Make();
    // Brings the frame count to 1, so the 2 expected below is the frame in which the routine was
    // waiting and not the one in which it began.
    engine.Step();
    s.StartCoroutine(s.EndOfFrame());
    engine.Step();
    ASSERT_EQ(s.frames.size(), 1u);
    EXPECT_EQ(s.frames[0], 2);
}

TEST_F(RoutineTest, Routine_CanStopItselfWhileRunning)
{
    struct SelfStopper : Component {
        int steps = 0;
        Routine Run()
        {
            co_await NextFrame();
            ++steps;
            // This stops the routine from within its own body. The body still runs on to the next
            // co_await, but is not resumed from there, so the second increment is not reached.
            gameObject().SetActive(false);
            co_await NextFrame();
            ++steps;
        }
    };
    auto* c = GameObject::Create("x")->AddComponent<SelfStopper>();
    c->StartCoroutine(c->Run());
    engine.RunFrames(5);
    EXPECT_EQ(c->steps, 1);
}

TEST(Clock, VirtualClockKeepsExactTimeWhereSummedStepsDrift)
{
    VirtualClock clock(60);
    double summed = 0;
    // Ten minutes of frames: 36000 ticks at 60 a second make 600 seconds. The float step is
    // slightly more than 1/60, and over so many additions the sum ends near 600.00003.
    for (int i = 0; i < 60 * 60 * 10; ++i) {
        clock.Tick(1.0);
        summed += static_cast<float>(1.0 / 60);
    }
    EXPECT_EQ(clock.RealTime(), 600.0);
    EXPECT_EQ(clock.GameTime(), 600.0);
    EXPECT_NE(summed, 600.0);
}

// How long a window may sleep after a frame, by what the routines wait for.
TEST_F(RoutineTest, Engine_SecondsUntilWorkFollowsTheEarliestWait)
{
    constexpr double kNever = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        float timeScale;
        std::function<void(Stepper&)> start;
        double expected;
    };
    // Game waits are divided by the time scale: 2 seconds at 0.5 rest for 4, and at 0 they do not
    // come due. A pending operation gives 0, since its completion has no known time and must be
    // looked for each frame.
    const Case cases[] = {
        { "nothing waits", 1, [](Stepper&) {}, kNever },
        { "game seconds", 1, [](Stepper& s) { s.StartCoroutine(s.WaitGame(2)); }, 2 },
        { "game seconds at half speed", 0.5f, [](Stepper& s) { s.StartCoroutine(s.WaitGame(2)); }, 4 },
        { "game seconds with time stopped", 0, [](Stepper& s) { s.StartCoroutine(s.WaitGame(2)); }, kNever },
        { "real seconds at half speed", 0.5f, [](Stepper& s) { s.StartCoroutine(s.WaitReal(1.5)); }, 1.5 },
        { "the earliest of two", 1,
            [](Stepper& s) {
                s.StartCoroutine(s.WaitGame(3));
                s.StartCoroutine(s.WaitReal(0.75));
            },
            0.75 },
        { "every frame", 1, [](Stepper& s) { s.StartCoroutine(s.EveryFrame()); }, 0 },
        { "a child's wait", 1, [](Stepper& s) { s.StartCoroutine(s.Parent()); }, 0.1 },
        { "a pending operation", 1,
            [](Stepper& s) { s.StartCoroutine(s.Operation(std::make_shared<AsyncOperation>())); }, 0 },
    };
    for (const Case& c : cases) {
        Engine local;
        Stepper& s = *GameObject::Create("stepper")->AddComponent<Stepper>();
        // Gets the component's Start out of the way, because a component that has yet to start
        // would itself make the answer 0.
        local.Step();
        EXPECT_EQ(local.SecondsUntilWork(), kNever) << "a started component with nothing to do";
        local.timeScale = c.timeScale;
        c.start(s);
        // Infinity needs an exact comparison: the difference of two infinities is not a number and
        // would fail a tolerance check.
        if (std::isinf(c.expected))
            EXPECT_EQ(local.SecondsUntilWork(), c.expected) << c.what;
        else
            EXPECT_NEAR(local.SecondsUntilWork(), c.expected, 1e-9) << c.what;
    }
}

TEST_F(RoutineTest, Engine_SecondsUntilWorkIsZeroWhileAComponentWaitsToStartOrASceneToLoad)
{
    engine.Step();
    EXPECT_EQ(engine.SecondsUntilWork(), std::numeric_limits<double>::infinity());
    Make();
    EXPECT_EQ(engine.SecondsUntilWork(), 0) << "its Start runs next frame";
    engine.Step();
    EXPECT_GT(engine.SecondsUntilWork(), 0);
    engine.Scenes().Register("Next", [](Scene&) {});
    engine.Scenes().LoadScene("Next");
    EXPECT_EQ(engine.SecondsUntilWork(), 0);
}
