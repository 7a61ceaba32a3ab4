/*
 * Advances the virtual and real clocks and gives game code static access to the current engine's
 * clock and frame settings. Clock values change only in a tick, so reads between two ticks agree.
 * Both ticks of the real clock meet in TickAt, which limits game time but not real time.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

void VirtualClock::Tick(double timeScale)
{
    // At 60 fps, 30 ticks at scale 0.5 give a RealTime of 0.5 s and a GameTime of 15 / 60 = 0.25
    // s.
    ++ticks;
    scaledTicks += timeScale;
    lastScale = timeScale;
}

RealClock::RealClock()
    : start(std::chrono::steady_clock::now())
    , last(start)
{
}

namespace {
// A long stall (a breakpoint, a dragged window) must not make the game jump ahead.
constexpr double kMaximumDelta = 1.0 / 3.0;
} // namespace

void RealClock::Tick(double timeScale)
{
    TickAt(std::chrono::steady_clock::now(), timeScale, kMaximumDelta);
}

void RealClock::TickRested(double timeScale, double holdBack, double plannedRest)
{
    auto now = std::chrono::steady_clock::now()
        - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(std::max(0.0, holdBack)));
    // The held-back seconds are left for the next tick to count. Taking the later of now and last
    // keeps a large holdBack from turning the delta negative.
    TickAt(std::max(now, last), timeScale, std::max(0.0, plannedRest) + kMaximumDelta);
}

double RealClock::SinceLastTick() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count();
}

void RealClock::TickAt(std::chrono::steady_clock::time_point now, double timeScale, double longestDelta)
{
    double measured = std::chrono::duration<double>(now - last).count();
    last = now;
    realTime = std::chrono::duration<double>(now - start).count();
    realDelta = measured;
    // The limit applies before the scale: a 2 s stall adds 1/3 s of game time at scale 1 and 2/3 s
    // at scale 2, while realDelta stays 2 s.
    gameDelta = std::min(measured, longestDelta) * timeScale;
    gameTime += gameDelta;
}

float Time::DeltaTime()
{
    return static_cast<float>(Engine::Current().GetClock().GameDelta());
}

float Time::UnscaledDeltaTime()
{
    return static_cast<float>(Engine::Current().GetClock().RealDelta());
}

double Time::GameTime()
{
    return Engine::Current().GetClock().GameTime();
}

double Time::UnscaledTime()
{
    return Engine::Current().GetClock().RealTime();
}

double Time::RealtimeSinceStartup()
{
    return Engine::Current().GetClock().RealTime();
}

float Time::TimeScale()
{
    return Engine::Current().timeScale;
}

void Time::SetTimeScale(float scale)
{
    // A negative scale is stored as 0, since it would make game time run backwards.
    Engine::Current().timeScale = std::max(0.0f, scale);
}

int64_t Time::FrameCount()
{
    return Engine::Current().frameCount;
}

int Time::TargetFrameRate()
{
    return Engine::Current().targetFrameRate;
}

void Time::SetTargetFrameRate(int fps)
{
    Engine::Current().targetFrameRate = fps;
}

void Time::WakeAfter(double gameSeconds)
{
    Engine::Current().WakeAfter(gameSeconds);
}

void Time::WakeAfterRealtime(double realSeconds)
{
    Engine::Current().WakeAfterRealtime(realSeconds);
}

} // namespace engine
