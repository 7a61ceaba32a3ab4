/*
 * Fit derives one scale and offset from the window's size, and the conversions apply them in
 * opposite directions, so ToReference and ToWindow undo each other while scale is above zero.
 */
#include "engine/render/Letterbox.h"

#include "engine/render/RenderTypes.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight)
{
    Letterbox box;
    if (windowWidth <= 0 || windowHeight <= 0) {
        // A zero scale marks a window without a canvas: Contains is then false and ToReference
        // gives the origin instead of dividing by zero.
        box.scale = 0;
        return box;
    }
    // The smaller ratio lets both sides fit: ratios of 2 across and 1.5 down give 1.5, with bars
    // left and right.
    box.scale = std::min(static_cast<float>(windowWidth) / kReferenceWidth,
        static_cast<float>(windowHeight) / kReferenceHeight);
    box.size = { kReferenceWidth * box.scale, kReferenceHeight * box.scale };
    box.offset = { (windowWidth - box.size.x) * 0.5f, (windowHeight - box.size.y) * 0.5f };
    return box;
}

Vec2 Letterbox::ToReference(Vec2 windowPoint) const
{
    if (scale <= 0)
        return {};
    return { (windowPoint.x - offset.x) / scale, (windowPoint.y - offset.y) / scale };
}

Vec2 Letterbox::ToWindow(Vec2 referencePoint) const
{
    return { referencePoint.x * scale + offset.x, referencePoint.y * scale + offset.y };
}

bool Letterbox::Contains(Vec2 windowPoint) const
{
    return scale > 0 && windowPoint.x >= offset.x && windowPoint.y >= offset.y
        && windowPoint.x < offset.x + size.x && windowPoint.y < offset.y + size.y;
}

Vec2 Letterbox::ClampToCanvas(Vec2 referencePoint)
{
    return { std::clamp(referencePoint.x, 0.0f, static_cast<float>(kReferenceWidth)),
        std::clamp(referencePoint.y, 0.0f, static_cast<float>(kReferenceHeight)) };
}

} // namespace engine
