/*
 * Runs the frame loop and works out how long a window may rest between frames. Step and CatchUp
 * each advance the clock and then share RunFrame, which takes systems, components and routines
 * through the phases in a fixed order. Wake requests made during a frame are kept as absolute
 * times, and SecondsUntilWork weighs them against the routines' own waits.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Engines nest: each one remembers the engine before it and restores it when destroyed, so they
// must be destroyed in reverse order of creation.
Engine* current = nullptr;

std::unique_ptr<Clock> OrVirtual(std::unique_ptr<Clock> clock)
{
    return clock ? std::move(clock) : std::make_unique<VirtualClock>(60);
}
} // namespace

Engine::Engine()
    : Engine(Options {})
{
}

Engine::Engine(Options options)
    : clock(OrVirtual(std::move(options.clock)))
    , wallClock(*clock)
    , previous(current)
{
    current = this;
    if (options.seeded) {
        random.seed(options.seed);
    } else {
        std::random_device device;
        random.seed(device());
    }
    // On the virtual clock the wall clock advances with the frames too, so runs are repeatable.
    if (clock->IsVirtual())
        wallClock.SetLocal(wallClock.LocalNow());
}

Engine::~Engine()
{
    // Components may reach systems in OnDestroy, so the world goes first.
    world.DestroyAllNow();
    routines.StopAll();
    systems.clear();
    // Restored last, so that hooks and cleanup run by the steps above still reach this engine
    // through Current.
    current = previous;
}

Engine& Engine::Current()
{
    assert(current && "no engine is running");
    return *current;
}

bool Engine::Exists()
{
    return current != nullptr;
}

void Engine::TickSystems(FramePhase phase, const EngineSystem* held)
{
    // Goes by index and reads the size on each pass, because a Tick may add a system and move the
    // vector's storage.
    for (size_t i = 0; i < systems.size(); ++i) {
        if (systems[i].get() != held)
            systems[i]->Tick(phase);
    }
}

void Engine::Step()
{
    clock->Tick(timeScale);
    RunFrame(nullptr);
}

void Engine::CatchUp(const EngineSystem& held, double frameSeconds, double plannedRest)
{
    // At 60 frames a second the limit is 25 ms, so a frame that is merely a little late does not
    // count as a rest.
    if (clock->IsVirtual() || clock->SinceLastTick() <= 1.5 * frameSeconds)
        return;
    clock->TickRested(timeScale, frameSeconds, plannedRest);
    RunFrame(&held);
}

void Engine::RunFrame(const EngineSystem* held)
{
    ++frameCount;
    // Cleared before any phase runs, so that requests made during this frame survive until the
    // next.
    wakeGameTime = kNever;
    wakeRealTime = kNever;
    TickSystems(FramePhase::Input, held);
    TickSystems(FramePhase::Physics);
    world.RunStarts();
    world.RunUpdates();
    routines.ResumeFrame();
    TickSystems(FramePhase::Tweens);
    world.RunLateUpdates();
    TickSystems(FramePhase::Render);
    routines.ResumeEndOfFrame();
    world.FlushDestroys();
    // Comes last, so the scene does not change under components and routines still working through
    // the frame.
    scenes.ProcessPending();
}

double Engine::SecondsUntilWork() const
{
    if (world.HasPendingWork() || scenes.HasPending())
        return 0;
    for (const auto& system : systems) {
        if (system->HasWorkNextFrame())
            return 0;
    }
    // The result is in real seconds: a wake 2 game seconds away at a timeScale of 0.5 is 4 real
    // seconds off.
    double soonest = routines.SecondsUntilDue(*clock, timeScale);
    soonest = std::min(soonest, std::max(0.0, wakeRealTime - clock->RealTime()));
    // Stopped time never brings a game-time wake closer.
    if (timeScale > 0 && wakeGameTime < kNever)
        soonest = std::min(soonest, std::max(0.0, (wakeGameTime - clock->GameTime()) / timeScale));
    return soonest;
}

void Engine::WakeAfter(double gameSeconds)
{
    // Only the earliest request is kept: after 5 and then 2 seconds, the wake is at 2. A negative
    // wait counts as now.
    wakeGameTime = std::min(wakeGameTime, clock->GameTime() + std::max(0.0, gameSeconds));
}

void Engine::WakeAfterRealtime(double realSeconds)
{
    wakeRealTime = std::min(wakeRealTime, clock->RealTime() + std::max(0.0, realSeconds));
}

void Engine::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        Step();
}

void Engine::RunFor(double realSeconds)
{
    // The small allowance keeps rounding in the summed frame times from adding one more frame.
    double until = clock->RealTime() + realSeconds - 1e-9;
    while (clock->RealTime() < until)
        Step();
}

} // namespace engine
