/*
 * Lays out a root canvas for its render mode and converts points between its space and reference
 * pixels. Nested canvases take their mode from the topmost enabled canvas above them, so each
 * question about the root is answered by walking up the parents at the time of the call. Only the
 * sorting layer index is cached.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayers.h"

namespace engine {

Canvas::Canvas()
{
    // The collector finds canvases by this mark and casts on the strength of it, without a dynamic
    // cast.
    MarkKind(ComponentKind::Canvas);
}

void Canvas::Awake()
{
    static_cast<void>(rectTransform());
    if (IsRootCanvas() && renderMode == RenderMode::ScreenSpaceOverlay)
        LayOutOverlay();
}

// A nested canvas only stores the mode, as its placing belongs to its own parent.
void Canvas::SetRenderMode(RenderMode mode)
{
    renderMode = mode;
    if (!IsRootCanvas())
        return;
    if (mode == RenderMode::WorldSpace) {
        // Centred on the world origin until the scene places it, covering the camera's view.
        transform().SetLocalPosition({ 0, 0, transform().LocalPosition().z });
        transform().SetLocalScale({ kWorldScale, kWorldScale, kWorldScale });
    } else
        LayOutOverlay();
}

// With the pivot in the middle, a position of half the reference size puts the bottom-left corner
// at the local origin.
void Canvas::LayOutOverlay()
{
    RectTransform& rect = rectTransform();
    rect.SetAnchors({ 0.5f, 0.5f }, { 0.5f, 0.5f });
    rect.SetPivot({ 0.5f, 0.5f });
    rect.SetSizeDelta({ static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight) });
    transform().SetLocalScale({ 1, 1, 1 });
    transform().SetLocalEulerAngles({});
    transform().SetLocalPosition({ kReferenceWidth * 0.5f, kReferenceHeight * 0.5f, 0 });
}

// Disabled canvases above are passed over, but this one counts even when disabled. The walk goes
// on to the top because the last enabled canvas found is the root.
RenderMode Canvas::EffectiveRenderMode() const
{
    const Canvas* root = this;
    for (const Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled())
            root = c;
    }
    return root->renderMode;
}

bool Canvas::IsRootCanvas() const
{
    for (const Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled())
            return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas()
{
    Canvas* root = this;
    for (const Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->Enabled())
            root = c;
    }
    return root;
}

// Called for each sorting batch, so the name is looked up again only when it has changed.
int Canvas::SortingLayerIndex() const
{
    if (sortingLayerName != cachedLayerName) {
        cachedLayerName = sortingLayerName;
        cachedLayerIndex = SortingLayers::IndexOf(sortingLayerName);
    }
    return cachedLayerIndex;
}

RectTransform& Canvas::rectTransform()
{
    return RectTransform::Of(gameObject());
}

// Overlay units are already pixels and only y is turned over: (10, 30) becomes (10,
// kReferenceHeight - 30), and ScreenToWorld turns it back with z = 0.
Vec2 Canvas::WorldToScreen(Vec3 world) const
{
    if (EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay)
        return { world.x, kReferenceHeight - world.y };
    Vec3 screen = Camera::MainWorldToScreen(world);
    return { screen.x, screen.y };
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const
{
    if (EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay)
        return { screen.x, kReferenceHeight - screen.y, 0 };
    return Camera::MainScreenToWorld(screen);
}

} // namespace engine
