#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// Asks, in each Update, for a frame after that many seconds of game or real time.
class Sleeper : public Component {
public:
    double gameSeconds = kNever;
    double realSeconds = kNever;

protected:
    void Update() override
    {
        if (!std::isinf(gameSeconds))
            Time::WakeAfter(gameSeconds);
        if (!std::isinf(realSeconds))
            Time::WakeAfterRealtime(realSeconds);
    }
};

// How long a window may rest after a frame, by the wakes the components asked for.
TEST(Engine, WakeRequests_SetTheRestAndLapseUnlessAskedAgain)
{
    struct Case {
        const char* what;
        float timeScale;
        double gameSeconds;
        double realSeconds;
        double expected;
    };
    const Case cases[] = {
        { "nobody asks", 1, kNever, kNever, kNever },
        { "game seconds", 1, 0.4, kNever, 0.4 },
        { "game seconds at double speed", 2, 0.4, kNever, 0.2 },
        { "game seconds with time stopped", 0, 0.4, kNever, kNever },
        { "real seconds at double speed", 2, kNever, 0.3, 0.3 },
        { "the earlier of the two", 1, 0.4, 0.25, 0.25 },
        { "at once", 1, 0, kNever, 0 },
    };
    for (const Case& c : cases) {
        Engine local;
        local.timeScale = c.timeScale;
        Sleeper& sleeper = *GameObject::Create("sleeper")->AddComponent<Sleeper>();
        sleeper.gameSeconds = c.gameSeconds;
        sleeper.realSeconds = c.realSeconds;
        local.Step();
        if (std::isinf(c.expected))
            EXPECT_EQ(local.SecondsUntilWork(), kNever) << c.what;
        else
            EXPECT_NEAR(local.SecondsUntilWork(), c.expected, 1e-9) << c.what;

        sleeper.SetEnabled(false);
        local.Step();
        EXPECT_EQ(local.SecondsUntilWork(), kNever) << c.what << ": a request lasts one frame";
    }
}

// A clock for the window's rest: each tick moves on by the time the test says passed.
class RestClock final : public Clock {
public:
    double passed = 1.0 / 60;
    int rests = 0;

    void Tick(double timeScale) override { Advance(passed, timeScale); }
    void TickRested(double timeScale, double holdBack, double /*plannedRest*/) override
    {
        ++rests;
        Advance(passed - holdBack, timeScale);
        passed = holdBack;
    }
    [[nodiscard]] double GameTime() const override { return game; }
    [[nodiscard]] double RealTime() const override { return real; }
    [[nodiscard]] double GameDelta() const override { return gameDelta; }
    [[nodiscard]] double RealDelta() const override { return realDelta; }
    [[nodiscard]] bool IsVirtual() const override { return false; }
    [[nodiscard]] double SinceLastTick() const override { return passed; }

private:
    void Advance(double seconds, double timeScale)
    {
        realDelta = seconds;
        gameDelta = seconds * timeScale;
        real += realDelta;
        game += gameDelta;
    }
    double game = 0;
    double real = 0;
    double gameDelta = 0;
    double realDelta = 0;
};

// Stands for the window: it delivers input at the start of the frame it is ticked in.
class InputSource final : public EngineSystem {
public:
    std::vector<int64_t> framesTicked;
    void Tick(FramePhase phase) override
    {
        if (phase == FramePhase::Input)
            framesTicked.push_back(Engine::Current().frameCount);
    }
};

// Notes the frame time each Update saw.
class Recorder : public Component {
public:
    std::vector<float> deltas;

protected:
    void Update() override { deltas.push_back(Time::DeltaTime()); }
};

// After a long rest, the rest passes in a frame of its own that leaves the input for the next
// frame, which moves things by one frame's time.
TEST(Engine, CatchUp_PassesTheRestInAQuietFrameBeforeTheInput)
{
    auto owned = std::make_unique<RestClock>();
    RestClock& clock = *owned;
    Engine engine(Engine::Options { std::move(owned) });
    InputSource& input = engine.AddSystem(std::make_unique<InputSource>());
    Recorder& recorder = *GameObject::Create("recorder")->AddComponent<Recorder>();
    engine.Step();
    engine.Step();
    recorder.deltas.clear();
    input.framesTicked.clear();
    int64_t before = engine.frameCount;

    clock.passed = 2.5;
    engine.CatchUp(input, 1.0 / 60, 3);
    engine.Step();
    EXPECT_EQ(clock.rests, 1);
    EXPECT_EQ(engine.frameCount, before + 2);
    EXPECT_EQ(input.framesTicked, (std::vector<int64_t> { before + 2 }))
        << "the input waits for the second frame";
    ASSERT_EQ(recorder.deltas.size(), 2u);
    EXPECT_NEAR(recorder.deltas[0], 2.5 - 1.0 / 60, 1e-6);
    EXPECT_NEAR(recorder.deltas[1], 1.0 / 60, 1e-6);
    EXPECT_NEAR(engine.GetClock().GameTime(), 2.0 / 60 + 2.5, 1e-9) << "no time is lost";

    clock.passed = 1.2 / 60;
    engine.CatchUp(input, 1.0 / 60, 3);
    EXPECT_EQ(clock.rests, 1) << "a rest no longer than a frame needs no frame of its own";
    EXPECT_EQ(engine.frameCount, before + 2);
}

TEST(Engine, CatchUp_DoesNothingOnTheVirtualClock)
{
    Engine engine;
    InputSource& input = engine.AddSystem(std::make_unique<InputSource>());
    engine.Step();
    engine.CatchUp(input, 1.0 / 60, kNever);
    EXPECT_EQ(engine.frameCount, 1);
}

} // namespace
