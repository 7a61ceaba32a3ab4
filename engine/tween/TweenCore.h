#pragma once

#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine {

class GameObject;
class Object;

enum class LoopType { Restart, Yoyo };

// The shared state behind a Tween handle: timing, loops, callbacks and the target it animates.
// Time is absolute (seconds since the tween was first advanced, delay included), so a sequence can
// place a nested tween at any moment and a tween lands exactly on its end whatever the frame steps.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Moves the tween on by dt seconds; does nothing once it is complete, killed or paused.
    void Advance(double dt);
    // Positions the tween at that time since it started; fires callbacks only when asked.
    void GotoTime(double time, bool callbacks);
    // Jumps to the end (the end of the current loop for an endless one) and calls OnComplete.
    void Complete();
    // Brings a finished child back to its beginning for the next loop of its sequence, keeping the
    // start values it captured the first time.
    virtual void Rewind();
    // Shows the values of the tween's beginning again, without callbacks (a sequence playing back).
    void RenderStart();

    [[nodiscard]] virtual double LoopDuration() const { return duration; }
    // Whether showing the tween at a later time gives what every frame in between would have left: a
    // plain tween, whose values follow from its time alone, unlike a sequence with callbacks inside.
    [[nodiscard]] virtual bool RendersFromTimeAlone() const { return true; }
    [[nodiscard]] double FullDuration() const;
    [[nodiscard]] bool IsActive() const { return !killed && !completed; }
    [[nodiscard]] bool TargetAlive() const { return !targetAlive || *targetAlive; }
    void SetTarget(const Object* target);

    float duration = 0;
    float delay = 0;
    int loops = 1; // -1 loops for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool unscaled = false;
    const Object* targetId = nullptr;
    std::shared_ptr<const bool> targetAlive;
    // The object the target is or belongs to, found once when the target is set.
    const GameObject* targetObject = nullptr;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;

    double elapsed = 0;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool nested = false; // owned by a sequence, which advances it
    int completedLoops = 0;
    bool busy = false;
    bool completeRequested = false;

protected:
    void GotoTimeNow(double time, bool callbacks);
    void FinishNow();
    // Captures the start values; called once, when the tween first runs after its delay.
    virtual void Startup() { }
    // Shows the tween at loopTime seconds into the loop with that index.
    virtual void Render(double loopTime, int loopIndex, bool callbacks);
    // Applies the eased progress: exactly 0 is the start value and exactly 1 the end value.
    virtual void Apply(float /*easedProgress*/) { }
    // Called when a new loop begins, after the previous one reached its end.
    virtual void BeginLoop() { }
};

} // namespace engine
