#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic()
{
    MarkKind(ComponentKind::Graphic);
}

void Graphic::Awake()
{
    static_cast<void>(rectTransform());
}

RectTransform& Graphic::rectTransform()
{
    if (!rect)
        rect = &RectTransform::Of(gameObject());
    return *rect.get();
}

const RectTransform& Graphic::rectTransform() const
{
    return const_cast<Graphic*>(this)->rectTransform();
}

Canvas* Graphic::GetCanvas() const
{
    return rectTransform().GetCanvas();
}

void Graphic::BuildMesh(UIMesh& mesh)
{
    mesh.Clear();
    OnPopulateMesh(mesh);
    // By index: a modifier may add components to the object while it works.
    const auto& components = gameObject().Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component.Is(ComponentKind::MeshModifier) && !component.IsDestroyed() && component.Enabled())
            static_cast<MeshModifier&>(component).ModifyMesh(mesh.vertices);
    }
}

void Graphic::OnPopulateMesh(UIMesh& mesh)
{
    Rect r = rectTransform().GetRect();
    mesh.AddQuad({ Vertex { { r.x, r.y + r.height }, color, { 0, 0 } },
        Vertex { { r.x + r.width, r.y + r.height }, color, { 1, 0 } },
        Vertex { { r.x + r.width, r.y }, color, { 1, 1 } }, Vertex { { r.x, r.y }, color, { 0, 1 } } });
}

bool Graphic::HitTest(Vec2 localPoint) const
{
    Rect r = rectTransform().GetRect();
    return r.Contains(localPoint);
}

} // namespace engine
