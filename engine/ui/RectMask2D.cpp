/*
 * Gives a mask's clip area as an upright box on screen, found by converting the corners of its
 * rectangle and taking their extremes.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

RectMask2D::RectMask2D()
{
    MarkKind(ComponentKind::RectMask);
}

Rect RectMask2D::ScreenRect() const
{
    const RectTransform& rect = RectTransform::Of(gameObject());
    Rect local = rect.GetRect();
    Vec2 corners[4]
        = { rect.LocalToScreen({ local.x, local.y }), rect.LocalToScreen({ local.x, local.y + local.height }),
              rect.LocalToScreen({ local.x + local.width, local.y }),
              rect.LocalToScreen({ local.x + local.width, local.y + local.height }) };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // All four corners are compared: under rotation any of them can be outermost, and a flipped y
    // axis makes the local bottom the larger value.
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return { minX, minY, maxX - minX, maxY - minY };
}

} // namespace engine
