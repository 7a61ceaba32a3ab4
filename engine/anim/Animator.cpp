#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Animator::AddState(std::string name, Clip state)
{
    states[std::move(name)] = std::move(state);
}

void Animator::SetDefaultState(std::string name)
{
    if (!HasState(name)) {
        Log::Error("Animator on '{}' has no state '{}' to start with", gameObject().Name(), name);
        return;
    }
    defaultState = std::move(name);
    // Objects are usually built active and configured afterwards; the default state starts then.
    if (IsActiveAndEnabled() && currentState.empty())
        Play(defaultState);
}

bool Animator::HasState(std::string_view name) const
{
    return states.find(name) != states.end();
}

void Animator::Play(const std::string& state)
{
    if (!HasState(state)) {
        Log::Error("Animator on '{}' has no state '{}'", gameObject().Name(), state);
        return;
    }
    clip.Kill();
    currentState = state;
    if (!IsActiveAndEnabled()) {
        waitingForEnable = true;
        return;
    }
    StartClip();
}

void Animator::Stop()
{
    clip.Kill();
    clip = {};
    waitingForEnable = false;
}

void Animator::StartClip()
{
    waitingForEnable = false;
    auto it = states.find(currentState);
    clip = it->second ? it->second(gameObject()) : Sequence {};
    if (!clip) {
        Log::Error("Animator on '{}': state '{}' built no clip", gameObject().Name(), currentState);
        return;
    }
    // The clip belongs to this animator: it stops with it, and kills by object leave it alone.
    std::string state = currentState;
    clip.SetTarget(this).OnStepComplete([this, state] { RaiseEvent(state); });
}

void Animator::RaiseEvent(const std::string& state)
{
    // A listener may play another state or add listeners; the copy keeps the walk valid.
    auto current = listeners;
    for (auto& listener : current) {
        if (listener)
            listener(state);
    }
}

void Animator::OnAnimationEvent(EventListener listener)
{
    listeners.push_back(std::move(listener));
}

void Animator::OnEnable()
{
    if (waitingForEnable)
        StartClip();
    else if (!defaultState.empty())
        Play(defaultState);
}

void Animator::OnDisable()
{
    clip.Kill();
    clip = {};
}

void Animator::OnDestroy()
{
    clip.Kill();
}

} // namespace engine
