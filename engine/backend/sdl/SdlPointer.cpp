/*
 * Turns SDL mouse and finger events into touch events on the reference canvas. Translate handles
 * mouse events in its first switch and finger events in its second, and both send their points
 * through one push that scales them and, after the press, clamps them. A press takes the lowest
 * free touch number and keeps it until it is lifted, which is what ties later moves to it.
 */
#include "engine/backend/sdl/SdlPointer.h"

#include "engine/render/Letterbox.h"
#include "engine/render/TouchQueue.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// A trackpad's fingers do not point at the screen, and the system moves the mouse for them anyway.
// SDL knows its devices only while its video is up, and asking it otherwise would crash.
bool PointsAtTheScreen(SDL_TouchID device)
{
    return SDL_WasInit(SDL_INIT_VIDEO) == 0
        || SDL_GetTouchDeviceType(device) != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

} // namespace

// Mouse and fingers share one set of numbers. With the mouse on 0 and a finger on 1 the next press
// gets 2; once the mouse is lifted, 0 is the next one given. mouseTouch counts only while the
// mouse is pressed.
int SdlPointer::FreeTouch() const
{
    for (int touch = 0;; ++touch) {
        bool taken = (mousePressed && mouseTouch == touch)
            || std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.touch == touch; });
        if (!taken)
            return touch;
    }
}

std::vector<SdlPointer::Finger>::iterator SdlPointer::Find(int64_t device, int64_t id)
{
    return std::find_if(
        fingers.begin(), fingers.end(), [&](const Finger& f) { return f.device == device && f.id == id; });
}

void SdlPointer::Translate(
    const SDL_Event& event, uint32_t windowId, int windowWidth, int windowHeight, TouchQueue& touches)
{
    const Letterbox box = Letterbox::Fit(windowWidth, windowHeight);
    auto push = [&](TouchEvent::Phase phase, int touch, Vec2 windowPoint) {
        Vec2 point = box.ToReference(windowPoint);
        // Only a press starts inside the canvas; after that it follows the finger to the canvas's edge.
        if (phase != TouchEvent::Phase::Down)
            point = Letterbox::ClampToCanvas(point);
        touches.Push({ phase, point, touch });
    };
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
        const SDL_MouseButtonEvent& button = event.button;
        Vec2 point { static_cast<float>(button.x), static_cast<float>(button.y) };
        if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT
            || button.windowID != windowId || mousePressed || !box.Contains(point))
            return;
        // The number is chosen before mousePressed is set, or the one left from the last press
        // would count as taken: after a lone press on 0, the next would get 1.
        mouseTouch = FreeTouch();
        mousePressed = true;
        push(TouchEvent::Phase::Down, mouseTouch, point);
        return;
    }
    // Neither the window nor the canvas is checked here, so a press that began inside goes on
    // wherever the mouse moves.
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mousePressed)
            return;
        push(TouchEvent::Phase::Move, mouseTouch,
            { static_cast<float>(event.motion.x), static_cast<float>(event.motion.y) });
        return;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT
            || !mousePressed)
            return;
        mousePressed = false;
        push(TouchEvent::Phase::Up, mouseTouch,
            { static_cast<float>(event.button.x), static_cast<float>(event.button.y) });
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        break;
    default:
        return;
    }

    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (finger.touchId == SDL_MOUSE_TOUCHID)
        return;
    // SDL gives a finger's place as a fraction of the window, beyond 0..1 once it has left it.
    Vec2 point { finger.x * static_cast<float>(windowWidth), finger.y * static_cast<float>(windowHeight) };
    auto held = Find(finger.touchId, finger.fingerId);
    switch (event.type) {
    case SDL_FINGERDOWN: {
        // Window id 0, an event naming no window, is taken as this window's.
        bool ours = finger.windowID == windowId || finger.windowID == 0;
        if (held != fingers.end() || !ours || !PointsAtTheScreen(finger.touchId) || !box.Contains(point))
            return;
        int touch = FreeTouch();
        fingers.push_back({ finger.touchId, finger.fingerId, touch });
        push(TouchEvent::Phase::Down, touch, point);
        return;
    }
    // A finger whose press was refused is not in the list, so its moves and its lift are dropped.
    case SDL_FINGERMOTION:
        if (held != fingers.end())
            push(TouchEvent::Phase::Move, held->touch, point);
        return;
    case SDL_FINGERUP:
        if (held == fingers.end())
            return;
        // The number is read before the erase, which frees it for the next press.
        push(TouchEvent::Phase::Up, held->touch, point);
        fingers.erase(held);
        return;
    default:
        return;
    }
}

} // namespace engine
