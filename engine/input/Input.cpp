/*
 * Turns raw touch events into one touch list, pointer position and set of button edges per frame.
 * In the input phase ProcessFrame ages the touches of the last frame, appends the queue's events
 * to those already pending, and passes them in order to Apply, which changes the touches. Events
 * that must wait go back into pending. The static queries read this state from the current
 * engine's instance and fall back to neutral values when there is none.
 */
#include "engine/input/Input.h"

#include "engine/input/Keyboard.h"

#include <algorithm>

namespace engine {

Input& Input::Install(Engine& engine)
{
    TouchQueue::Install(engine);
    // The keyboard is read in the same input phase, so every game with touches has keys too.
    Keyboard::Install(engine);
    if (auto* existing = engine.GetSystem<Input>())
        return *existing;
    return engine.AddSystem(std::make_unique<Input>());
}

Input* Input::Current()
{
    return Engine::Exists() ? Engine::Current().GetSystem<Input>() : nullptr;
}

int Input::TouchCount()
{
    const Input* input = Current();
    return input ? static_cast<int>(input->touches.size()) : 0;
}

Touch Input::GetTouch(int index)
{
    const Input* input = Current();
    // A bad index gives a default Touch, which reads as finger 0 in phase Began, so callers need
    // to stay below TouchCount.
    if (!input || index < 0 || index >= static_cast<int>(input->touches.size()))
        return {};
    return input->touches[static_cast<size_t>(index)];
}

Vec2 Input::MousePosition()
{
    const Input* input = Current();
    return input ? input->mousePosition : Vec2 {};
}

bool Input::GetMouseButtonDown(int button)
{
    const Input* input = Current();
    return input && button == 0 && input->mouseDown;
}

bool Input::GetMouseButtonUp(int button)
{
    const Input* input = Current();
    return input && button == 0 && input->mouseUp;
}

bool Input::GetMouseButton(int button)
{
    Input* input = Current();
    if (!input || button != 0)
        return false;
    const Touch* touch = input->Find(0);
    // An ended touch is still listed for the rest of its frame; testing the phase makes the button
    // read as released in the same frame that GetMouseButtonUp reports.
    return touch && touch->phase != TouchPhase::Ended;
}

void Input::SetMultiTouchEnabled(bool enabled)
{
    if (Input* input = Current())
        input->multiTouch = enabled;
}

bool Input::MultiTouchEnabled()
{
    const Input* input = Current();
    return !input || input->multiTouch;
}

void Input::Feed(int fingerId, TouchEvent event)
{
    pending.push_back({ fingerId, event });
}

void Input::Tick(FramePhase phase)
{
    if (phase == FramePhase::Input)
        ProcessFrame();
}

Touch* Input::Find(int fingerId)
{
    auto it = std::find_if(
        touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

void Input::ProcessFrame()
{
    // Without an engine there is no frame counter, so every call counts as a new frame.
    int64_t frame = Engine::Exists() ? Engine::Current().frameCount : processedFrame + 1;
    if (frame == processedFrame)
        return;
    processedFrame = frame;

    // Ended touches were visible for one frame and go now, before new events are applied, so that
    // the same finger can begin again with a fresh entry.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches) {
        // This reset has to come before the events: Apply adds to deltaPosition and promotes only
        // Stationary touches to Moved.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    mouseDown = false;
    mouseUp = false;

    if (TouchQueue* queue = TouchQueue::Current()) {
        for (const TouchEvent& event : queue->Drain())
            pending.push_back({ event.fingerId, event });
    }

    std::vector<Pending> deferred;
    std::vector<int> settled;
    // Once a finger is settled its later events wait, still in order. A down, move and up queued
    // together give Began now; in the next frame the move gives Moved and the up then turns it
    // into Ended.
    for (const Pending& p : pending) {
        if (std::find(settled.begin(), settled.end(), p.fingerId) != settled.end()) {
            deferred.push_back(p);
            continue;
        }
        if (Apply(p))
            settled.push_back(p.fingerId);
    }
    pending = std::move(deferred);
}

bool Input::Apply(const Pending& p)
{
    const Vec2 position = p.event.position;
    // The pointer follows finger 0 even when the event changes no touch, such as a move with
    // nothing pressed.
    if (p.fingerId == 0)
        mousePosition = position;
    bool ignored
        = std::find(ignoredFingers.begin(), ignoredFingers.end(), p.fingerId) != ignoredFingers.end();
    Touch* touch = Find(p.fingerId);

    switch (p.event.phase) {
    case TouchEvent::Phase::Down:
        if (ignored)
            return false;
        if (touch) {
            // A down without the up before it (a lost event): carry on with the touch already held.
            touch->deltaPosition = touch->deltaPosition + (position - touch->position);
            touch->position = position;
            return false;
        }
        if (!multiTouch && !touches.empty()) {
            // The finger stays ignored until its own up arrives, so a repeated down cannot start a
            // touch even if the first finger has lifted meanwhile.
            ignoredFingers.push_back(p.fingerId);
            return false;
        }
        touches.push_back({ p.fingerId, position, {}, TouchPhase::Began });
        if (p.fingerId == 0)
            mouseDown = true;
        return true;
    case TouchEvent::Phase::Move:
        if (!touch || ignored)
            return false;
        touch->deltaPosition = touch->deltaPosition + (position - touch->position);
        touch->position = position;
        if (touch->phase == TouchPhase::Stationary)
            touch->phase = TouchPhase::Moved;
        return false;
    case TouchEvent::Phase::Up:
        if (ignored) {
            std::erase(ignoredFingers, p.fingerId);
            return false;
        }
        if (!touch)
            return false;
        touch->deltaPosition = touch->deltaPosition + (position - touch->position);
        touch->position = position;
        touch->phase = TouchPhase::Ended;
        if (p.fingerId == 0)
            mouseUp = true;
        // Settling here makes a down queued behind this up wait a frame. Applied now, it would
        // find the ended touch still listed and be merged into it.
        return true;
    }
    return false;
}

} // namespace engine
