#pragma once

#include "engine/core/AsyncOperation.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

// What a suspended routine is waiting for. The runner checks it once per frame after Update
// (end-of-frame waits after rendering).
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, Routine, Operation };
    Kind kind = Kind::NextFrame;
    double until = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> routine;
    std::shared_ptr<AsyncOperation> operation;
    int64_t suspendedAtFrame = 0;
};

// The return type of a step routine. A routine starts eagerly: calling it runs its body up to the
// first co_await; StartCoroutine then hands it to the runner, which resumes it once per frame.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object()
        {
            return Routine { std::coroutine_handle<promise_type>::from_promise(*this) };
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() { }
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h)
        : handle(h)
    {
    }
    Routine(Routine&& o) noexcept
        : handle(std::exchange(o.handle, {}))
    {
    }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

// Shared by the runner and every RoutineHandle; outlives the coroutine frame so that handles can
// still ask whether it is running.
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    bool running = false; // inside resume() right now
    bool stopped = false;
    bool finished = false;

    [[nodiscard]] bool IsRunning() const { return !finished && !stopped; }
    void DestroyFrame();
};

// A started routine, as returned by Component::StartCoroutine. Awaiting it waits for it to finish.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s)
        : state(std::move(s))
    {
    }
    [[nodiscard]] bool IsRunning() const { return state && state->IsRunning(); }
    [[nodiscard]] const std::shared_ptr<RoutineState>& State() const { return state; }
    explicit operator bool() const { return state != nullptr; }

private:
    std::shared_ptr<RoutineState> state;
};

namespace detail {
int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();

struct WaitAwaiter {
    RoutineWait wait;
    bool ready = false;

    bool await_ready() const noexcept { return ready; }
    void await_suspend(Routine::Handle h)
    {
        wait.suspendedAtFrame = CurrentFrame();
        h.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept { }
};
} // namespace detail

// co_await NextFrame(): resume after the next frame's Update.
detail::WaitAwaiter NextFrame();
// co_await WaitForSeconds(s): s seconds of scaled game time.
detail::WaitAwaiter WaitForSeconds(double seconds);
// co_await WaitForSecondsRealtime(s): s seconds of real time, whatever the time scale.
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
// co_await WaitUntil(pred): checked once per frame from the next frame on.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
// co_await WaitForEndOfFrame(): after this frame has been rendered.
detail::WaitAwaiter WaitForEndOfFrame();

detail::WaitAwaiter operator co_await(const RoutineHandle& routine);
detail::WaitAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation);

} // namespace engine
