/*
 * Runs coroutines step by step from the frame loop. The wait functions build awaiters that
 * describe a condition, and the runner reads that condition from each suspended routine's promise
 * to decide whether to resume it. Each frame has two kinds of pass, one for end-of-frame waits and
 * one for all the others. Ended routines stay in the list until a pass sweeps them out, and the
 * runner can also tell how long it may be until a wait falls due.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace engine {

namespace {
// Waits compare against times that are sums of frame steps; a hair of tolerance keeps a
// 0.3 s wait from slipping a frame on rounding.
constexpr double kTimeTolerance = 1e-6;
} // namespace

// Rethrowing here lets the handlers sort the active exception by type. As nothing escapes, the
// coroutine goes on to its final suspend point and the runner marks it finished like any other.
void Routine::promise_type::unhandled_exception()
{
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine stopped on an error: {}", e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown error");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept
{
    // Without this test a self-move would destroy the frame and keep a handle to it. The exchange
    // below empties the source, so one object owns the frame.
    if (this != &o) {
        if (handle)
            handle.destroy();
        handle = std::exchange(o.handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle)
        handle.destroy();
}

void RoutineState::DestroyFrame()
{
    // Destroying a coroutine that is not suspended is undefined, so a running one is left alone.
    // The handle is cleared first, so a destructor in the frame that leads back here finds nothing
    // to destroy twice.
    if (handle && !running) {
        auto h = std::exchange(handle, {});
        h.destroy();
    }
}

namespace detail {
int64_t CurrentFrame()
{
    return Engine::Current().frameCount;
}
double CurrentGameTime()
{
    return Engine::Current().GetClock().GameTime();
}
double CurrentRealTime()
{
    return Engine::Current().GetClock().RealTime();
}
} // namespace detail

namespace {
detail::WaitAwaiter Await(RoutineWait::Kind kind, double until = 0)
{
    detail::WaitAwaiter awaiter;
    awaiter.wait.kind = kind;
    awaiter.wait.until = until;
    return awaiter;
}
} // namespace

detail::WaitAwaiter NextFrame()
{
    return Await(RoutineWait::Kind::NextFrame);
}

detail::WaitAwaiter WaitForSeconds(double seconds)
{
    // The deadline is fixed when this is called, not when the result is awaited: at game time
    // 10.0, a wait of 0.3 stores 10.3.
    return Await(RoutineWait::Kind::GameSeconds, detail::CurrentGameTime() + seconds);
}

detail::WaitAwaiter WaitForSecondsRealtime(double seconds)
{
    return Await(RoutineWait::Kind::RealSeconds, detail::CurrentRealTime() + seconds);
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate)
{
    auto awaiter = Await(RoutineWait::Kind::Until);
    awaiter.wait.predicate = std::move(predicate);
    return awaiter;
}

detail::WaitAwaiter WaitForEndOfFrame()
{
    return Await(RoutineWait::Kind::EndOfFrame);
}

detail::WaitAwaiter operator co_await(const RoutineHandle& routine)
{
    auto awaiter = Await(RoutineWait::Kind::Routine);
    awaiter.wait.routine = routine.State();
    awaiter.ready = !routine.IsRunning();
    return awaiter;
}

detail::WaitAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation)
{
    auto awaiter = Await(RoutineWait::Kind::Operation);
    // Must come before the move below, which empties the pointer. A null operation counts as done.
    awaiter.ready = !operation || operation->IsDone();
    awaiter.wait.operation = std::move(operation);
    return awaiter;
}

RoutineRunner::~RoutineRunner()
{
    StopAll();
}

void RoutineRunner::Add(std::shared_ptr<RoutineState> state)
{
    active.push_back(std::move(state));
}

// Marks the state and frees its frame, but leaves the entry in the list for the next pass to
// erase. Stopping an ended or already stopped routine does nothing.
void RoutineRunner::Stop(RoutineState& state)
{
    if (state.finished || state.stopped)
        return;
    state.stopped = true;
    state.DestroyFrame(); // when it is running, the runner destroys it as it suspends
}

void RoutineRunner::StopAll()
{
    // The list is moved out first, so a routine added by a destructor during the loop goes into
    // the emptied member, not the list being walked.
    auto all = std::move(active);
    active.clear();
    for (auto& state : all)
        Stop(*state);
}

namespace {

bool IsReady(const RoutineWait& wait, bool endOfFrame)
{
    using Kind = RoutineWait::Kind;
    // End-of-frame waits are met only in the end-of-frame pass, and all other kinds only in the
    // ordinary one.
    if ((wait.kind == Kind::EndOfFrame) != endOfFrame)
        return false;
    const Engine& engine = Engine::Current();
    // A wait suspended at frame 7 is due from frame 8 at the earliest, even if its time has
    // already been reached.
    bool laterFrame = engine.frameCount > wait.suspendedAtFrame;
    switch (wait.kind) {
    case Kind::NextFrame:
        return laterFrame;
    case Kind::GameSeconds:
        return laterFrame && engine.GetClock().GameTime() >= wait.until - kTimeTolerance;
    case Kind::RealSeconds:
        return laterFrame && engine.GetClock().RealTime() >= wait.until - kTimeTolerance;
    case Kind::Until:
        return laterFrame && wait.predicate && wait.predicate();
    case Kind::EndOfFrame:
        return true;
    case Kind::Routine:
        // No later frame is needed here, so a waiter placed after the awaited routine in the list
        // can resume in the same pass that ended it.
        return !wait.routine || !wait.routine->IsRunning();
    case Kind::Operation:
        return !wait.operation || wait.operation->IsDone();
    }
    return false;
}

} // namespace

void RoutineRunner::ResumeWhere(bool endOfFrame)
{
    // Routines started during this pass are appended and first checked next frame.
    size_t count = active.size();
    bool anyEnded = false;
    for (size_t i = 0; i < count; ++i) {
        // The copied pointer keeps its target when resuming adds routines and the vector
        // reallocates.
        std::shared_ptr<RoutineState> state = active[i];
        if (!state->IsRunning()) {
            anyEnded = true;
            continue;
        }
        if (!IsReady(state->handle.promise().wait, endOfFrame))
            continue;
        // While this is set, a routine that stops itself is only marked; its frame is destroyed
        // below, once it has suspended.
        state->running = true;
        state->handle.resume();
        state->running = false;
        if (state->handle.done())
            state->finished = true;
        if (!state->IsRunning()) {
            state->DestroyFrame();
            anyEnded = true;
        }
    }
    // Erasing waits until the loop is over, because removing entries earlier would shift the
    // indices.
    if (anyEnded)
        std::erase_if(active, [](const auto& s) { return !s->IsRunning(); });
}

// Gives real seconds until the earliest known deadline, zero if something must be checked at once,
// or infinity if no wait has a foreseeable end. With a game deadline of 12, game time 10 and a
// time scale of 0.5, the answer is 4.
double RoutineRunner::SecondsUntilDue(const Clock& clock, double timeScale) const
{
    using Kind = RoutineWait::Kind;
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& state : active) {
        if (!state->IsRunning() || !state->handle)
            continue;
        const RoutineWait& wait = state->handle.promise().wait;
        switch (wait.kind) {
        case Kind::GameSeconds:
            // Stopped time never brings a game-time wait closer.
            if (timeScale > 0)
                soonest = std::min(soonest, std::max(0.0, (wait.until - clock.GameTime()) / timeScale));
            break;
        case Kind::RealSeconds:
            soonest = std::min(soonest, std::max(0.0, wait.until - clock.RealTime()));
            break;
        case Kind::Routine:
            // The awaited routine's own wait says when it can end; once it has, this one resumes.
            if (!wait.routine || !wait.routine->IsRunning())
                return 0;
            break;
        case Kind::NextFrame:
        case Kind::Until:
        case Kind::EndOfFrame:
        case Kind::Operation:
            // These waits have no deadline to calculate from, so they need checking on the next
            // frame.
            return 0;
        }
    }
    return soonest;
}

// Ended entries may still be in the list until the next pass, so its size alone would count too
// many.
size_t RoutineRunner::Count() const
{
    return static_cast<size_t>(
        std::count_if(active.begin(), active.end(), [](const auto& s) { return s->IsRunning(); }));
}

void RoutineRunner::ResumeFrame()
{
    ResumeWhere(false);
}

void RoutineRunner::ResumeEndOfFrame()
{
    ResumeWhere(true);
}

} // namespace engine
