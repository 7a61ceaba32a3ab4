#include "engine/tween/TweenCore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Frame steps are floats summed in doubles; a tween due at 0.3 s must not finish a frame late
// because eighteen steps of 1/60 add up to 0.29999998.
constexpr double kTimeTolerance = 1e-5;
} // namespace

double TweenCore::FullDuration() const
{
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    return delay + LoopDuration() * loops;
}

void TweenCore::SetTarget(const Object* target)
{
    targetId = target;
    targetAlive = target ? target->LifeFlag() : nullptr;
    targetObject = dynamic_cast<const GameObject*>(target);
    if (const auto* component = dynamic_cast<const Component*>(target))
        targetObject = &component->gameObject();
}

void TweenCore::Advance(double dt)
{
    if (paused || !IsActive())
        return;
    GotoTime(elapsed + dt, true);
}

void TweenCore::GotoTime(double time, bool callbacks)
{
    // A callback cannot move its own tween in time; it may kill or complete it, which is done
    // once the callback has returned.
    if (busy)
        return;
    busy = true;
    GotoTimeNow(time, callbacks);
    busy = false;
    if (completeRequested) {
        completeRequested = false;
        FinishNow();
    }
}

void TweenCore::GotoTimeNow(double time, bool callbacks)
{
    if (killed)
        return;
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    elapsed = std::max(0.0, time);
    if (elapsed + kTimeTolerance < delay)
        return;
    if (!started) {
        started = true;
        Startup();
        if (killed)
            return;
    }
    double local = std::max(0.0, elapsed - delay);
    double loopLength = LoopDuration();
    int loopIndex = 0;
    double loopTime = loopLength;
    bool finished = false;
    if (loopLength <= 0) {
        // An endless zero-length tween would spin for ever in one frame; it completes instead.
        loopIndex = std::max(0, loops - 1);
        finished = true;
    } else {
        double passed = (local + kTimeTolerance) / loopLength;
        if (loops >= 0 && passed >= loops) {
            loopIndex = loops - 1;
            finished = true;
        } else {
            loopIndex = static_cast<int>(std::floor(passed));
            loopTime = std::clamp(local - loopIndex * loopLength, 0.0, loopLength);
        }
    }
    while (completedLoops < loopIndex) {
        Render(loopLength, completedLoops, callbacks);
        ++completedLoops;
        if (killed)
            return;
        if (callbacks && onStepComplete) {
            onStepComplete();
            if (killed)
                return;
        }
        BeginLoop();
    }
    Render(loopTime, loopIndex, callbacks);
    if (killed)
        return;
    if (callbacks && onUpdate) {
        onUpdate();
        if (killed)
            return;
    }
    if (finished && !completed) {
        completed = true;
        completedLoops = loopIndex + 1;
        if (callbacks && onStepComplete)
            onStepComplete();
        if (callbacks && onComplete && !killed)
            onComplete();
    }
}

void TweenCore::Complete()
{
    if (!IsActive())
        return;
    if (busy) {
        completeRequested = true;
        return;
    }
    FinishNow();
}

void TweenCore::FinishNow()
{
    // A Kill(complete) from a callback has already marked the tween killed; it still completes.
    bool wasKilled = killed;
    killed = false;
    if (!completed && TargetAlive()) {
        busy = true;
        if (loops >= 0) {
            GotoTimeNow(FullDuration(), true);
        } else {
            // An endless tween completes at the end of the loop it is in.
            if (!started) {
                started = true;
                Startup();
            }
            Render(LoopDuration(), completedLoops, true);
            completed = true;
            if (!killed && onComplete)
                onComplete();
        }
        busy = false;
        completeRequested = false;
    }
    killed = killed || wasKilled;
}

void TweenCore::Rewind()
{
    elapsed = 0;
    completed = false;
    completedLoops = 0;
}

void TweenCore::RenderStart()
{
    if (started && !killed && TargetAlive())
        Render(0, 0, false);
}

void TweenCore::Render(double loopTime, int loopIndex, bool /*callbacks*/)
{
    double length = LoopDuration();
    float t = length > 0 ? static_cast<float>(loopTime / length) : 1.0f;
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1)
        t = 1.0f - t;
    Apply(EaseValue(ease, t));
}

} // namespace engine
