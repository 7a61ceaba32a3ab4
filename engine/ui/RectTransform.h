#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>
#include <functional>

namespace engine {

class Canvas;
class GameObject;

// The rectangle of a UI object inside its parent's rectangle. It drives the object's Transform: the
// local position is the pivot's place, so anything that moves the transform (a tween, a drag) moves
// the rectangle too, and the anchored position is read back from it. Units are canvas pixels, y up.
class RectTransform : public Component {
public:
    // The object's rect transform, added when it has none.
    static RectTransform& Of(GameObject& object);

    [[nodiscard]] Vec2 AnchorMin() const { return anchorMin; }
    [[nodiscard]] Vec2 AnchorMax() const { return anchorMax; }
    [[nodiscard]] Vec2 Pivot() const { return pivot; }
    [[nodiscard]] Vec2 SizeDelta() const { return sizeDelta; }
    [[nodiscard]] Vec2 AnchoredPosition() const;
    [[nodiscard]] Vec2 OffsetMin() const;
    [[nodiscard]] Vec2 OffsetMax() const;

    // Changing anchors, pivot or size keeps the anchored positions of this object and everything below.
    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 value);
    void SetSizeDelta(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    void SetOffsetMin(Vec2 value);
    void SetOffsetMax(Vec2 value);
    // Anchors at the parent's corners with no offsets: the object fills its parent.
    void Stretch();

    // The rectangle in local space (x, y its lower-left corner relative to the pivot).
    [[nodiscard]] Rect GetRect() const;
    [[nodiscard]] Vec2 Size() const;
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    [[nodiscard]] std::array<Vec3, 4> GetWorldCorners() const;
    // The nearest enabled canvas at or above this object.
    [[nodiscard]] Canvas* GetCanvas() const;
    // Reference-canvas pixels (y down) of a local point; the centre of the rectangle when omitted.
    [[nodiscard]] Vec2 ScreenPoint() const;
    [[nodiscard]] Vec2 LocalToScreen(Vec2 local) const;
    // The local point under a screen point, through the canvas this object is drawn on.
    [[nodiscard]] Vec2 ScreenToLocal(Vec2 screen) const;

private:
    [[nodiscard]] Vec2 ParentSize() const;
    [[nodiscard]] Vec2 AnchorReference() const;
    void KeepingAnchoredPositions(const std::function<void()>& change, bool includeSelf);

    Vec2 anchorMin { 0.5f, 0.5f };
    Vec2 anchorMax { 0.5f, 0.5f };
    Vec2 pivot { 0.5f, 0.5f };
    Vec2 sizeDelta { 100, 100 };
};

} // namespace engine
