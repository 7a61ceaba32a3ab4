#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"

#include <limits>
#include <memory>
#include <random>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// The points of a frame where engine systems (input, physics, tweens, rendering, web) do their work.
enum class FramePhase { Input, Physics, Tweens, Render };

// A service the engine owns: the store, the web client, the tween runner, the renderer...
// Tick is called at every phase of every frame; a system acts on the phases it cares about.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void Tick(FramePhase /*phase*/) { }
    // True while the next frame has something of this system's to advance (a running tween, a
    // queued touch), so a window loop that sleeps between frames must not.
    [[nodiscard]] virtual bool HasWorkNextFrame() const { return false; }
};

// Resumes step routines once per frame.
class RoutineRunner {
public:
    ~RoutineRunner();
    void Add(std::shared_ptr<RoutineState> state);
    static void Stop(RoutineState& state);
    void ResumeFrame();
    void ResumeEndOfFrame();
    void StopAll();
    [[nodiscard]] size_t Count() const;
    // Real seconds until the earliest waiting routine may resume: 0 when one checks every frame,
    // infinity when none waits on the clock.
    [[nodiscard]] double SecondsUntilDue(const Clock& clock, double timeScale) const;

private:
    void ResumeWhere(bool endOfFrame);
    std::vector<std::shared_ptr<RoutineState>> active;
};

// One engine per run (and per test). It owns the world, the scenes, time and the systems, and
// runs the frame loop. The game reaches it through Engine::Current() and the static façades
// (Time, Random, GameObject::Find...).
class Engine {
public:
    struct Options {
        std::unique_ptr<Clock> clock; // a 60 fps virtual clock when empty
        uint32_t seed = 0;
        bool seeded = false; // otherwise seeded from the random device
    };

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] static Engine& Current();
    [[nodiscard]] static bool Exists();

    // One frame, in this order:
    //   1. time advances, the frame count goes up
    //   2. input          (queued touches and platform events are delivered)
    //   3. physics        (trigger contacts that began since the last frame)
    //   4. Start of components enabled since the last frame, then Update
    //   5. routines resume
    //   6. tweens advance
    //   7. LateUpdate
    //   8. render
    //   9. end-of-frame routines resume
    //  10. objects destroyed this frame are torn down
    //  11. a requested scene change happens
    void Step();
    void RunFrames(int count);
    // Runs frames until that much more real time has passed.
    void RunFor(double realSeconds);
    // Real seconds from now until a frame has something to do: 0 while anything runs frame by
    // frame (a tween, a routine waiting for a frame or a condition, a component about to start, a
    // scene change, a system with work queued), else the wait of the earliest timed routine or
    // wake a component asked for, or infinity. A window may sleep that long, or until input, without changing
    // what the game does.
    [[nodiscard]] double SecondsUntilWork() const;
    // Requests from components for a frame at a later moment (see Time::WakeAfter); they count in
    // SecondsUntilWork until the next frame starts.
    void WakeAfter(double gameSeconds);
    void WakeAfterRealtime(double realSeconds);
    // After a window rested longer than a frame (until a wake or until input), the time it rested
    // passes in one quiet frame of its own that leaves `held` (the window's input) for the next
    // frame; that next frame then moves what it starts by one frame's time, as though the loop had
    // been running all along. `plannedRest` is how long the loop meant to rest (infinity: until
    // input). Nothing happens when the rest was no longer than a frame, or on the virtual clock.
    void CatchUp(const EngineSystem& held, double frameSeconds, double plannedRest);

    [[nodiscard]] World& GetWorld() { return world; }
    [[nodiscard]] SceneManager& Scenes() { return scenes; }
    [[nodiscard]] RoutineRunner& Routines() { return routines; }
    [[nodiscard]] const Clock& GetClock() const { return *clock; }
    [[nodiscard]] WallClock& GetWallClock() { return wallClock; }
    [[nodiscard]] std::mt19937& RandomGenerator() { return random; }

    void SendApplicationPause(bool paused) { world.BroadcastPause(paused); }
    void SendApplicationFocus(bool focused) { world.BroadcastFocus(focused); }

    template <class T> T& AddSystem(std::unique_ptr<T> system)
    {
        T& ref = *system;
        systemsByType[std::type_index(typeid(T))] = system.get();
        systems.push_back(std::move(system));
        return ref;
    }

    template <class T> [[nodiscard]] T* GetSystem() const
    {
        auto it = systemsByType.find(std::type_index(typeid(T)));
        if (it != systemsByType.end())
            return static_cast<T*>(it->second);
        for (const auto& s : systems) {
            if (auto* typed = dynamic_cast<T*>(s.get()))
                return typed;
        }
        return nullptr;
    }

    float timeScale = 1;
    int64_t frameCount = 0;
    int targetFrameRate = -1;

private:
    void TickSystems(FramePhase phase, const EngineSystem* held = nullptr);
    void RunFrame(const EngineSystem* held);

    std::unique_ptr<Clock> clock;
    WallClock wallClock;
    std::mt19937 random;
    World world;
    SceneManager scenes { world };
    RoutineRunner routines;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType;
    Engine* previous = nullptr;
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    double wakeGameTime = kNever;
    double wakeRealTime = kNever;
};

} // namespace engine
