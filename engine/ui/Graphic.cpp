/*
 * Builds a graphic's mesh and keeps it until something it was made from changes. CurrentMesh
 * writes the inputs of the graphic and its enabled modifiers into a MeshKey, compares it with the
 * key of the kept mesh, and calls BuildMesh when they differ or when an input cannot be told.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstring>

namespace engine {

Graphic::Graphic()
{
    MarkKind(ComponentKind::Graphic);
}

void Graphic::Awake()
{
    // Called for its side effect: the object gets a RectTransform now if it has none.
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

void MeshKey::Add(std::string_view text)
{
    // The length goes first because the last word is padded with zeros: five bytes add the word 5
    // and two more, and "a" stays distinct from "a" followed by a zero byte.
    Add(static_cast<uint32_t>(text.size()));
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t word = 0;
        std::memcpy(&word, text.data() + i, std::min<size_t>(4, text.size() - i));
        Add(word);
    }
}

void Graphic::BuildMesh(UIMesh& mesh)
{
    mesh.Clear();
    OnPopulateMesh(mesh);
    // By index: a modifier may add components to the object while it works.
    const auto& components = gameObject().Components();
    // Modifiers run in component order, each working on the vertices the one before it left.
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

bool Graphic::AddMeshInputs(MeshKey& /*key*/) const
{
    return false;
}

bool Graphic::AddModifierInputs(MeshKey& key) const
{
    for (const auto& component : gameObject().Components()) {
        if (!component->Is(ComponentKind::MeshModifier) || component->IsDestroyed() || !component->Enabled())
            continue;
        // The address is part of the key, so adding, removing or reordering modifiers builds the
        // mesh anew even when their settings match.
        key.Add(static_cast<const void*>(component.get()));
        if (!static_cast<const MeshModifier&>(*component).AddMeshInputs(key))
            return false;
    }
    return true;
}

const UIMesh& Graphic::CurrentMesh()
{
    scratchKey.Clear();
    bool keyed = AddMeshInputs(scratchKey) && AddModifierInputs(scratchKey);
    if (keyed && keptValid && scratchKey == keptKey)
        return kept;
    BuildMesh(kept);
    ++meshBuilds;
    // Building may itself change an input (a label's glyphs grow its atlas), so the key kept is the
    // one of what the mesh was made from in the end.
    keptKey.Clear();
    keptValid = keyed && AddMeshInputs(keptKey) && AddModifierInputs(keptKey);
    return kept;
}

bool Graphic::HitTest(Vec2 localPoint) const
{
    Rect r = rectTransform().GetRect();
    return r.Contains(localPoint);
}

} // namespace engine
