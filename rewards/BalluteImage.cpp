/*
 * Accepts a point only when the picture is hit and the front object beneath it is not a table
 * card.
 */
#include "rewards/BalluteImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <vector>

using namespace engine;

bool BalluteImage::HitTest(Vec2 localPoint) const
{
    if (lookingBeneath || !Image::HitTest(localPoint))
        return false;
    EventSystem* events = EventSystem::Current();
    Canvas* canvas = GetCanvas();
    if (!isTableCard || !events || !canvas)
        return true;
    Vec2 screen = canvas->WorldToScreen(transform().TransformPoint({ localPoint.x, localPoint.y, 0 }));
    // The raycast can ask this same image again; the flag makes that nested call return false,
    // which prevents endless recursion.
    lookingBeneath = true;
    std::vector<RaycastResult> beneath = events->RaycastAll(screen);
    lookingBeneath = false;
    return beneath.empty() || !beneath.front().gameObject || !isTableCard(*beneath.front().gameObject);
}
