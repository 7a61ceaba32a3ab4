/*
 * Doubles a graphic's vertex list so that a recoloured, shifted copy lies beneath the original,
 * and feeds the settings that shape the copy into the mesh key.
 */
#include "engine/ui/Shadow.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

void Shadow::AppendCopy(std::vector<Vertex>& vertices, size_t count, Vec2 offset) const
{
    vertices.reserve(vertices.size() + count);
    for (size_t i = 0; i < count; ++i) {
        Vertex copy = vertices[i];
        copy.position = copy.position + offset;
        copy.color = effectColor;
        // An effect alpha of 0.5 on a vertex of alpha 0.4 gives 0.2.
        if (useGraphicAlpha)
            copy.color.a *= vertices[i].color.a;
        vertices.push_back(copy);
    }
}

bool Shadow::AddMeshInputs(MeshKey& key) const
{
    key.Add(effectColor);
    key.Add(effectDistance);
    key.Add(useGraphicAlpha);
    return true;
}

void Shadow::ModifyMesh(std::vector<Vertex>& vertices)
{
    // The copy goes first so the graphic is drawn over it.
    size_t count = vertices.size();
    AppendCopy(vertices, count, effectDistance);
    // Four originals O and four copies C stand as OOOOCCCC; rotating by 4 gives CCCCOOOO.
    std::rotate(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count), vertices.end());
}

} // namespace engine
