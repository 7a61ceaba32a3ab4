/*
 * Turns touches into calls on the handler components of UI objects. In the input phase Tick
 * refreshes Input and hands each touch to Process, which keeps one PointerEventData per finger id
 * and routes it by phase to Press, Move or Release. These raycast the collected canvas batches,
 * climb the parents to find the object that handles an event, then call its enabled handlers.
 * Press has to come first for a finger, because it fills the press, drag and click fields that the
 * later phases read.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCollector.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {

// Calls the handler on every enabled component of the object implementing it; true when one did.
template <class Handler, class Call> bool Execute(GameObject* object, Call call)
{
    if (!object || !object->ActiveInHierarchy())
        return false;
    // The handlers are gathered before the first call, since a handler may add components and
    // upset a loop over Components().
    std::vector<Handler*> handlers;
    for (const auto& component : object->Components()) {
        if (auto* handler = dynamic_cast<Handler*>(component.get());
            handler && component->IsActiveAndEnabled())
            handlers.push_back(handler);
    }
    for (Handler* handler : handlers)
        call(*handler);
    return !handlers.empty();
}

// The object itself or its nearest ancestor with an enabled component implementing the handler.
template <class Handler> GameObject* HandlerOf(GameObject* object)
{
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent()) {
        GameObject& candidate = t->gameObject();
        // An inactive object is passed over, but the climb goes on to its parent.
        if (!candidate.ActiveInHierarchy())
            continue;
        for (const auto& component : candidate.Components()) {
            if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled())
                return &candidate;
        }
    }
    return nullptr;
}

} // namespace

EventSystem* EventSystem::Current()
{
    return Engine::Exists() ? Engine::Current().GetSystem<EventSystem>() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const
{
    std::vector<RaycastResult> hits;
    if (!Engine::Exists())
        return hits;
    std::vector<CanvasBatch> batches = CanvasCollector::Collect(Engine::Current().GetWorld());
    // Both loops run backwards because batches and graphics are listed bottom first; RaycastTop
    // relies on the topmost hit being at the front.
    for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
        Vec3 world = batch->canvas->ScreenToWorld(screenPoint);
        for (auto entry = batch->graphics.rbegin(); entry != batch->graphics.rend(); ++entry) {
            Graphic* graphic = entry->graphic;
            // The clip is compared in screen pixels, before the point is taken into the graphic's
            // local space for HitTest.
            if (!graphic->raycastTarget || !entry->blocksRaycasts
                || (entry->clip && !entry->clip->Contains(screenPoint)))
                continue;
            const Transform& t = graphic->transform();
            // The point takes the graphic's own depth, so only x and y of the canvas conversion
            // matter.
            Vec3 local = t.InverseTransformPoint({ world.x, world.y, t.Position().z });
            if (!graphic->HitTest({ local.x, local.y }))
                continue;
            hits.push_back(
                { &graphic->gameObject(), graphic, batch->layer, batch->order, batch->overlay, screenPoint });
        }
    }
    return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 screenPoint) const
{
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    // Ended touches are erased from the map, so a lifted finger no longer counts as being over
    // anything.
    for (const auto& [id, data] : pointers) {
        if ((pointerId < 0 || id == pointerId) && data.pointerEnter)
            return true;
    }
    return false;
}

void EventSystem::Tick(FramePhase phase)
{
    if (phase != FramePhase::Input || !enabled)
        return;
    Input* input = Input::Current();
    if (!input)
        return;
    input->ProcessFrame();
    // Handlers may change the touches' owner objects, never the touches, but copy to stay safe.
    std::vector<Touch> touches = input->Touches();
    for (const Touch& touch : touches)
        Process(touch);
}

void EventSystem::Process(const Touch& touch)
{
    // Creates the record when the finger is new. The reference stays valid if other fingers are
    // added, as std::map does not move its nodes.
    PointerEventData& data = pointers[touch.fingerId];
    data.pointerId = touch.fingerId;
    data.delta = touch.deltaPosition;
    data.position = touch.position;
    switch (touch.phase) {
    case TouchPhase::Began:
        // A finger id can be used again, so the whole record is reset, or an old drag target would
        // carry over; the id and position set above must then be written again.
        data = PointerEventData {};
        data.pointerId = touch.fingerId;
        data.position = touch.position;
        data.pressPosition = touch.position;
        Press(data);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        Move(data);
        break;
    case TouchPhase::Ended:
        // The last movement can still begin or continue a drag before Release ends it. The record
        // is erased last because the handlers are given a reference to it.
        Move(data);
        Release(data);
        pointers.erase(touch.fingerId);
        break;
    }
}

void EventSystem::Press(PointerEventData& data)
{
    GameObject* hit = RaycastTop(data.position);
    data.pointerEnter = hit;
    data.rawPointerPress = hit;
    data.eligibleForClick = true;
    data.clickCount = 1;

    // A pointer-down handler is preferred; failing that, the nearest click handler takes the
    // press. Touching a label inside a button thus makes the button pointerPress, while
    // rawPointerPress stays the label.
    GameObject* pressed = HandlerOf<IPointerDownHandler>(hit);
    if (pressed)
        Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    else
        pressed = HandlerOf<IPointerClickHandler>(hit);
    data.pointerPress = pressed;
    // Looked up apart from the press, so a button in a scrolling list can take the press while the
    // list takes the drag.
    data.pointerDrag = HandlerOf<IDragHandler>(hit);
}

void EventSystem::Move(PointerEventData& data)
{
    bool moved = data.delta.x != 0 || data.delta.y != 0;
    if (moved)
        data.pointerEnter = RaycastTop(data.position);
    GameObject* drag = data.pointerDrag.get();
    if (!drag)
        return;
    if (!data.dragging) {
        Vec2 travelled = data.position - data.pressPosition;
        // Measured straight from the press point, not along the path. With the default threshold
        // of 10, a travel of (6, 8) has length 10 and begins the drag.
        if (std::sqrt(travelled.x * travelled.x + travelled.y * travelled.y) < dragThreshold)
            return;
        data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    if (moved)
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data)
{
    GameObject* over = RaycastTop(data.position);
    data.pointerEnter = over;
    GameObject* pressed = data.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Pointer-up went to the pressed object wherever the finger is; the click also needs the
    // nearest click handler under the finger to be that same object.
    if (pressed && data.eligibleForClick && HandlerOf<IPointerClickHandler>(over) == pressed)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging) {
        if (GameObject* drag = data.pointerDrag.get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerPress = nullptr;
}

} // namespace engine
