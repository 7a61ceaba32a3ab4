/*
 * Forwards the calls on a tween handle to the core it shares with its copies; with a null core
 * they do nothing or return false or 0. Setters store settings that the core reads when it next
 * moves, while Kill and Complete act at once, except that completion asked for inside one of the
 * tween's own callbacks waits until it returns.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"

#include <limits>

namespace engine {

Tween& Tween::SetEase(Ease ease)
{
    if (core)
        core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (core && !core->started)
        core->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (core) {
        // 0 plays one loop, and -5 is stored as -1, endless.
        core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (core)
        core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (core)
        core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback)
{
    if (core)
        core->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetRelative(bool value)
{
    if (core) {
        if (core->started)
            Log::Warn("A tween was made relative after it had started; its end stays as it was");
        else
            core->relative = value;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime)
{
    if (core)
        core->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const Object* target)
{
    if (core)
        core->SetTarget(target);
    return *this;
}

void Tween::Kill(bool complete)
{
    if (!core || core->killed)
        return;
    // A sequence moves its children itself, so a nested tween is only marked killed. The mark
    // comes last because Complete does nothing on a killed tween.
    if (complete && !core->nested)
        core->Complete();
    core->killed = true;
}

void Tween::Complete()
{
    if (core && !core->nested)
        core->Complete();
}

void Tween::Pause()
{
    if (core)
        core->paused = true;
}

void Tween::Play()
{
    if (core)
        core->paused = false;
}

bool Tween::IsActive() const
{
    // The core notices a lost target only at its next step, so the target is checked here as well.
    return core && core->IsActive() && core->TargetAlive();
}

bool Tween::IsPlaying() const
{
    return IsActive() && !core->paused;
}

bool Tween::IsComplete() const
{
    return core && core->completed;
}

float Tween::Duration(bool includeLoops) const
{
    if (!core)
        return 0;
    if (!includeLoops)
        return static_cast<float>(core->LoopDuration());
    // Two loops of 1.5 s after a 0.5 s delay give 3.5; an endless tween gives infinity.
    double full = core->FullDuration();
    return full == std::numeric_limits<double>::infinity() ? std::numeric_limits<float>::infinity()
                                                           : static_cast<float>(full);
}

float Tween::Elapsed() const
{
    return core ? static_cast<float>(core->elapsed) : 0.0f;
}

} // namespace engine
