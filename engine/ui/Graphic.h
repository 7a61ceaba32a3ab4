#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws and the event system can hit: an image, a label.
class Graphic : public Component {
public:
    Graphic();

    Color color { 1, 1, 1, 1 };
    bool raycastTarget = true;

    [[nodiscard]] RectTransform& rectTransform();
    [[nodiscard]] const RectTransform& rectTransform() const;
    [[nodiscard]] Canvas* GetCanvas() const;

    // A colour multiplied in at drawing time, set by the button or toggle that uses this graphic, so
    // the graphic's own colour stays what the game set.
    [[nodiscard]] Color Tint() const { return tint; }
    void SetTint(Color value) { tint = value; }

    // Builds the mesh and lets the enabled mesh modifiers on the object change it.
    void BuildMesh(UIMesh& mesh);
    // Whether a point in the graphic's local space lies on it.
    [[nodiscard]] virtual bool HitTest(Vec2 localPoint) const;

protected:
    void Awake() override;
    // A quad of the graphic's colour over its rectangle.
    virtual void OnPopulateMesh(UIMesh& mesh);

private:
    Color tint { 1, 1, 1, 1 };
    Ref<RectTransform> rect;
};

} // namespace engine
