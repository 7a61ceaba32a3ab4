#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Advances game and real time by one frame. The virtual clock counts whole frame ticks so that
// times are exact multiples of 1/fps (30 frames at 60 per second are exactly 0.5 s); summing
// floating-point steps would drift.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void Tick(double timeScale) = 0;
    [[nodiscard]] virtual double GameTime() const = 0;
    [[nodiscard]] virtual double RealTime() const = 0;
    [[nodiscard]] virtual double GameDelta() const = 0;
    [[nodiscard]] virtual double RealDelta() const = 0;
    [[nodiscard]] virtual bool IsVirtual() const = 0;
    // Real seconds since the last tick; the virtual clock's frames take no time between them.
    [[nodiscard]] virtual double SinceLastTick() const { return 0; }
    // A tick for time the window loop rested on purpose: it stops `holdBack` seconds short of now,
    // and the game time it covers is limited by the rest the loop planned rather than by the stall
    // limit, so a rest of some seconds passes as the seconds it was.
    virtual void TickRested(double timeScale, double /*holdBack*/, double /*plannedRest*/)
    {
        Tick(timeScale);
    }
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(int framesPerSecond = 60)
        : fps(framesPerSecond)
    {
    }
    void Tick(double timeScale) override;
    [[nodiscard]] double GameTime() const override { return scaledTicks / fps; }
    [[nodiscard]] double RealTime() const override { return static_cast<double>(ticks) / fps; }
    [[nodiscard]] double GameDelta() const override { return lastScale / fps; }
    [[nodiscard]] double RealDelta() const override { return ticks > 0 ? 1.0 / fps : 0.0; }
    [[nodiscard]] bool IsVirtual() const override { return true; }
    [[nodiscard]] int FramesPerSecond() const { return fps; }

private:
    int fps;
    int64_t ticks = 0;
    double scaledTicks = 0;
    double lastScale = 0;
};

class RealClock final : public Clock {
public:
    RealClock();
    void Tick(double timeScale) override;
    [[nodiscard]] double GameTime() const override { return gameTime; }
    [[nodiscard]] double RealTime() const override { return realTime; }
    [[nodiscard]] double GameDelta() const override { return gameDelta; }
    [[nodiscard]] double RealDelta() const override { return realDelta; }
    [[nodiscard]] bool IsVirtual() const override { return false; }
    [[nodiscard]] double SinceLastTick() const override;
    void TickRested(double timeScale, double holdBack, double plannedRest) override;

private:
    void TickAt(std::chrono::steady_clock::time_point now, double timeScale, double longestDelta);

    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point last;
    double gameTime = 0;
    double realTime = 0;
    double gameDelta = 0;
    double realDelta = 0;
};

// The game's view of time, read through the current engine.
class Time {
public:
    [[nodiscard]] static float DeltaTime();
    [[nodiscard]] static float UnscaledDeltaTime();
    [[nodiscard]] static double GameTime();
    [[nodiscard]] static double UnscaledTime();
    [[nodiscard]] static double RealtimeSinceStartup();
    [[nodiscard]] static float TimeScale();
    static void SetTimeScale(float scale);
    [[nodiscard]] static int64_t FrameCount();
    [[nodiscard]] static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // For a component that reads the clock in Update: the frame it next has something to do in
    // comes no later than that many seconds of game time (or of real time) from now, even on a
    // window resting with nothing moving. A request holds until the next frame starts, so a
    // component still waiting asks again in every frame it runs.
    static void WakeAfter(double gameSeconds);
    static void WakeAfterRealtime(double realSeconds);
};

} // namespace engine
