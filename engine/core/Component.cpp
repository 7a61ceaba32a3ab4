/*
 * Turns changes of enabled state and object activity into hook calls, with flags that let the Run
 * methods be called again without repeating a hook. RunEnable puts the component in the world's
 * lists before OnEnable, and RunDisable takes it out before OnDisable. Routines are shared with
 * the engine's runner, which resumes them, while the list kept here lets the component stop its
 * own as a group.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component()
{
    if (owner)
        owner->world->Forget(*this);
}

Transform& Component::transform() const
{
    return owner->transform();
}

bool Component::IsActiveAndEnabled() const
{
    return enabled && owner && owner->ActiveInHierarchy() && !destroyed;
}

void Component::SetEnabled(bool value)
{
    if (enabled == value)
        return;
    enabled = value;
    // Before Awake only the flag is stored; RunEnable reads it later.
    if (!awakened || destroyed)
        return;
    if (value && owner->ActiveInHierarchy())
        RunEnable();
    else if (!value)
        RunDisable();
}

void Component::RunAwake()
{
    if (awakened || destroyed)
        return;
    awakened = true;
    Awake();
}

void Component::RunEnable()
{
    if (isEnabledNow || destroyed || !enabled || !owner->ActiveInHierarchy())
        return;
    isEnabledNow = true;
    owner->world->Register(*this);
    if (!started)
        owner->world->ScheduleStart(*this);
    OnEnable();
}

void Component::RunDisable()
{
    if (!isEnabledNow)
        return;
    // Cleared before the hook, so an OnDisable that disables or destroys the component again
    // returns at the guard above.
    isEnabledNow = false;
    owner->world->Unregister(*this);
    OnDisable();
    StopAllCoroutines();
}

void Component::RunStart()
{
    if (started || !isEnabledNow)
        return;
    started = true;
    Start();
}

void Component::RunDestroy()
{
    RunDisable();
    if (destroyed)
        return;
    destroyed = true;
    if (awakened)
        OnDestroy();
    // Catches routines that RunDisable passed over because the component was never enabled, such
    // as one started in Awake.
    StopAllCoroutines();
}

RoutineHandle Component::StartCoroutine(Routine routine)
{
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = this;
    if (!state->handle)
        return RoutineHandle { state };
    if (state->handle.done()) {
        state->finished = true;
        state->DestroyFrame();
        return RoutineHandle { state };
    }
    if (!IsActiveAndEnabled()) {
        Log::Error("Routine on '{}' could not go on: its object is inactive", owner ? owner->Name() : "?");
        state->stopped = true;
        state->DestroyFrame();
        return RoutineHandle { state };
    }
    std::erase_if(routines, [](const auto& r) { return !r->IsRunning(); });
    routines.push_back(state);
    Engine::Current().Routines().Add(state);
    return RoutineHandle { state };
}

void Component::StopCoroutine(const RoutineHandle& routine)
{
    if (auto& state = routine.State(); state && state->owner == this)
        Engine::Current().Routines().Stop(*state);
}

void Component::StopAllCoroutines()
{
    if (routines.empty())
        return;
    // Moved out first, so a routine's cleanup that calls back here finds an empty list instead of
    // changing the one being walked.
    auto owned = std::move(routines);
    routines.clear();
    for (auto& state : owned)
        RoutineRunner::Stop(*state);
}

} // namespace engine
