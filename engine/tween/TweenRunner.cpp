#include "engine/tween/TweenRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>

namespace engine {

namespace {
bool IsLive(const TweenCore& t)
{
    return t.IsActive() && !t.nested;
}

// A tween looping for ever, with no callback of its own, on an object the player cannot see (the
// confetti of a closed panel) changes nothing on screen; a resting window need not wake for it, and
// the frame that catches up after the rest moves it on by the whole time, so it is where it would
// have been when its object shows again.
bool OnlyMovesWhatIsHidden(const TweenCore& t)
{
    if (t.loops >= 0 || t.onUpdate || t.onStepComplete || !t.targetObject || !t.TargetAlive())
        return false;
    return !t.targetObject->ActiveInHierarchy();
}

// Such a tween, once started, only counts its time while hidden: the frame its object shows again
// puts it where every frame in between would have.
bool CanWaitUnseen(const TweenCore& t)
{
    return t.started && !t.paused && !t.busy && t.RendersFromTimeAlone() && OnlyMovesWhatIsHidden(t);
}
} // namespace

TweenRunner& TweenRunner::Get()
{
    Engine& engine = Engine::Current();
    if (auto* runner = engine.GetSystem<TweenRunner>())
        return *runner;
    return engine.AddSystem(std::make_unique<TweenRunner>());
}

void TweenRunner::Tick(FramePhase phase)
{
    if (phase == FramePhase::Tweens)
        Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenRunner::Advance(float scaledDelta, float unscaledDelta)
{
    advancing = true;
    // Callbacks may kill any tween, this one included, but cannot add to this list meanwhile.
    for (size_t i = 0; i < running.size(); ++i) {
        TweenCore& tween = *running[i];
        if (!IsLive(tween))
            continue;
        double dt = tween.unscaled ? unscaledDelta : scaledDelta;
        if (CanWaitUnseen(tween))
            tween.elapsed = std::max(0.0, tween.elapsed + dt);
        else
            tween.Advance(dt);
    }
    advancing = false;
    std::erase_if(running, [](const auto& t) { return !IsLive(*t); });
    if (!incoming.empty()) {
        for (auto& t : incoming)
            running.push_back(std::move(t));
        incoming.clear();
    }
}

void TweenRunner::Add(std::shared_ptr<TweenCore> tween)
{
    if (!tween)
        return;
    (advancing ? incoming : running).push_back(std::move(tween));
}

template <class Visit> int TweenRunner::ForEachLive(Visit visit)
{
    int count = 0;
    // Completing a tween runs its callbacks, which may add tweens to either list; walk by index.
    for (auto* list : { &running, &incoming }) {
        for (size_t i = 0; i < list->size(); ++i) {
            std::shared_ptr<TweenCore> tween = (*list)[i];
            if (IsLive(*tween) && visit(*tween))
                ++count;
        }
    }
    return count;
}

int TweenRunner::Kill(const Object* target, bool complete)
{
    if (!target)
        return 0;
    return ForEachLive([&](TweenCore& t) {
        if (t.targetId != target)
            return false;
        if (complete && t.TargetAlive())
            t.Complete();
        t.killed = true;
        return true;
    });
}

int TweenRunner::KillAll(bool complete)
{
    return ForEachLive([&](TweenCore& t) {
        if (complete && t.TargetAlive())
            t.Complete();
        t.killed = true;
        return true;
    });
}

bool TweenRunner::IsTweening(const Object* target) const
{
    if (!target)
        return false;
    auto matches = [&](const auto& t) { return IsLive(*t) && t->targetId == target && t->TargetAlive(); };
    return std::any_of(running.begin(), running.end(), matches)
        || std::any_of(incoming.begin(), incoming.end(), matches);
}

bool TweenRunner::HasWorkNextFrame() const
{
    auto moving = [](const auto& t) { return IsLive(*t) && !t->paused && !OnlyMovesWhatIsHidden(*t); };
    return std::any_of(running.begin(), running.end(), moving)
        || std::any_of(incoming.begin(), incoming.end(), moving);
}

size_t TweenRunner::ActiveCount() const
{
    auto live = [](const auto& t) { return IsLive(*t); };
    return static_cast<size_t>(std::count_if(running.begin(), running.end(), live)
        + std::count_if(incoming.begin(), incoming.end(), live));
}

} // namespace engine
