/*
 * Lays a rectangle out against its parent from anchors, pivot and size delta. The position itself
 * lives in the Transform; the anchored position is worked out as the local position less
 * AnchorReference. Changing anchors, pivot or size moves that reference for the object or those
 * below it, so the setters go through KeepingAnchoredPositions, which writes the positions back
 * afterwards. Screen conversions go through the nearest enabled canvas.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

Vec2 Scale(Vec2 a, Vec2 b)
{
    return { a.x * b.x, a.y * b.y };
}

void CollectSubtree(Transform& t, bool includeSelf, std::vector<std::pair<RectTransform*, Vec2>>& out)
{
    if (includeSelf) {
        if (auto* rect = t.gameObject().GetComponent<RectTransform>())
            out.emplace_back(rect, rect->AnchoredPosition());
    }
    for (Transform* child : t.Children())
        CollectSubtree(*child, true, out);
}

} // namespace

RectTransform& RectTransform::Of(GameObject& object)
{
    if (auto* existing = object.GetComponent<RectTransform>())
        return *existing;
    return *object.AddComponent<RectTransform>();
}

Vec2 RectTransform::ParentSize() const
{
    const Transform* parent = transform().Parent();
    // No parent, or a parent without a RectTransform, counts as size zero, so a stretched
    // rectangle is then just its size delta.
    if (!parent)
        return {};
    const auto* parentRect = parent->gameObject().GetComponent<RectTransform>();
    return parentRect ? parentRect->Size() : Vec2 {};
}

Vec2 RectTransform::Size() const
{
    Vec2 spread = anchorMax - anchorMin;
    // Anchors at one point take nothing from the parent's size, which need not be looked up the tree.
    if (spread.x == 0 && spread.y == 0)
        return Vec2 {} + sizeDelta;
    // In a parent 400 wide, anchors at 0 and 1 with a size delta of -20 give a width of 380.
    return Scale(ParentSize(), spread) + sizeDelta;
}

Rect RectTransform::GetRect() const
{
    Vec2 size = Size();
    // The local origin is the pivot: a 100 by 50 rectangle with pivot 0.5 starts at (-50, -25).
    return { -pivot.x * size.x, -pivot.y * size.y, size.x, size.y };
}

Vec2 RectTransform::AnchorReference() const
{
    Vec2 parentMin;
    Vec2 parentSize;
    if (const Transform* parent = transform().Parent()) {
        if (const auto* parentRect = parent->gameObject().GetComponent<RectTransform>()) {
            Rect r = parentRect->GetRect();
            parentMin = { r.x, r.y };
            parentSize = { r.width, r.height };
        }
    }
    // The reference lies between the anchors at the object's own pivot. In a parent 400 wide with
    // pivot 0.5, anchors at 0 and 1 and an own pivot of 0.25 give -200 + 100 = -100.
    Vec2 anchor = anchorMin + Scale(anchorMax - anchorMin, pivot);
    return parentMin + Scale(parentSize, anchor);
}

Vec2 RectTransform::AnchoredPosition() const
{
    Vec3 local = transform().LocalPosition();
    return Vec2 { local.x, local.y } - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 value)
{
    Vec2 position = AnchorReference() + value;
    transform().SetLocalPosition({ position.x, position.y, transform().LocalPosition().z });
}

Vec2 RectTransform::OffsetMin() const
{
    return AnchoredPosition() - Scale(sizeDelta, pivot);
}

Vec2 RectTransform::OffsetMax() const
{
    return AnchoredPosition() + Scale(sizeDelta, Vec2 { 1, 1 } - pivot);
}

void RectTransform::SetOffsetMin(Vec2 value)
{
    // The shift is worked out before the size changes, since OffsetMin reads the size delta. With
    // pivot 0.5, size delta 100 and anchored position 0, setting -30 shifts by 20: the size delta
    // becomes 80 and the position 10, so the opposite edge stays at 50.
    Vec2 offset = value - OffsetMin();
    Vec2 anchored = AnchoredPosition() + Scale(offset, Vec2 { 1, 1 } - pivot);
    SetSizeDelta(sizeDelta - offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vec2 value)
{
    Vec2 offset = value - OffsetMax();
    Vec2 anchored = AnchoredPosition() + Scale(offset, pivot);
    SetSizeDelta(sizeDelta + offset);
    SetAnchoredPosition(anchored);
}

void RectTransform::KeepingAnchoredPositions(const std::function<void()>& change, bool includeSelf)
{
    std::vector<std::pair<RectTransform*, Vec2>> kept;
    // Every position is read before the change, because afterwards AnchorReference would already
    // give the new value. The whole subtree is taken, as stretched children pass a size change
    // further down.
    CollectSubtree(transform(), includeSelf, kept);
    change();
    for (auto& [rect, anchored] : kept)
        rect->SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchorMin(Vec2 value)
{
    SetAnchors(value, anchorMax);
}

void RectTransform::SetAnchorMax(Vec2 value)
{
    SetAnchors(anchorMin, value);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
    KeepingAnchoredPositions(
        [&] {
            anchorMin = min;
            anchorMax = max;
        },
        true);
}

void RectTransform::SetPivot(Vec2 value)
{
    // The pivot enters the object's own reference, so its own position is restored too.
    KeepingAnchoredPositions([&] { pivot = value; }, true);
}

void RectTransform::SetSizeDelta(Vec2 value)
{
    // The object itself is left out: its reference depends on its parent, anchors and pivot, not
    // on its own size.
    KeepingAnchoredPositions([&] { sizeDelta = value; }, false);
}

void RectTransform::Stretch()
{
    SetAnchors({ 0, 0 }, { 1, 1 });
    SetSizeDelta({});
    // SetAnchors kept the old anchored position, so it must be cleared for the rectangle to match
    // the parent's.
    SetAnchoredPosition({});
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const
{
    Rect r = GetRect();
    const Transform& t = transform();
    // The order is bottom left, top left, top right, bottom right in local space.
    return { t.TransformPoint({ r.x, r.y, 0 }), t.TransformPoint({ r.x, r.y + r.height, 0 }),
        t.TransformPoint({ r.x + r.width, r.y + r.height, 0 }), t.TransformPoint({ r.x + r.width, r.y, 0 }) };
}

Canvas* RectTransform::GetCanvas() const
{
    // The search starts at the object itself and goes past disabled canvases to those above.
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled())
            return c;
    }
    return nullptr;
}

Vec2 RectTransform::ScreenPoint() const
{
    Rect r = GetRect();
    // This is the rectangle's centre, which differs from the transform's position unless the pivot
    // is 0.5.
    return LocalToScreen({ r.x + r.width * 0.5f, r.y + r.height * 0.5f });
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const
{
    Vec3 world = transform().TransformPoint({ local.x, local.y, 0 });
    const Canvas* canvas = GetCanvas();
    // With no enabled canvas, world x and y serve as screen coordinates, and ScreenToLocal assumes
    // the same on the way back.
    return canvas ? canvas->WorldToScreen(world) : Vec2 { world.x, world.y };
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const
{
    const Canvas* canvas = GetCanvas();
    Vec3 world = canvas ? canvas->ScreenToWorld(screen) : Vec3 { screen.x, screen.y, 0 };
    // The point where the screen ray meets the rectangle's plane: the canvases face the camera.
    world.z = transform().Position().z;
    Vec3 local = transform().InverseTransformPoint(world);
    return { local.x, local.y };
}

} // namespace engine
