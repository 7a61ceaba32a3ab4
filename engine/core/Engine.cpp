#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <cassert>

namespace engine {

namespace {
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

void Engine::TickSystems(FramePhase phase)
{
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->Tick(phase);
}

void Engine::Step()
{
    clock->Tick(timeScale);
    ++frameCount;
    TickSystems(FramePhase::Input);
    TickSystems(FramePhase::Physics);
    world.RunStarts();
    world.RunUpdates();
    routines.ResumeFrame();
    TickSystems(FramePhase::Tweens);
    world.RunLateUpdates();
    TickSystems(FramePhase::Render);
    routines.ResumeEndOfFrame();
    world.FlushDestroys();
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
    return routines.SecondsUntilDue(*clock, timeScale);
}

void Engine::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        Step();
}

void Engine::RunFor(double realSeconds)
{
    double until = clock->RealTime() + realSeconds - 1e-9;
    while (clock->RealTime() < until)
        Step();
}

} // namespace engine
