/*
 * Appends four copies, offset by effectDistance in both signs on each axis, then rotates the
 * original vertices to the end, after the copies.
 */
#include "engine/ui/Outline.h"

#include <algorithm>

namespace engine {

void Outline::ModifyMesh(std::vector<Vertex>& vertices)
{
    size_t count = vertices.size();
    Vec2 d = effectDistance;
    for (Vec2 offset : { Vec2 { d.x, d.y }, Vec2 { d.x, -d.y }, Vec2 { -d.x, d.y }, Vec2 { -d.x, -d.y } })
        AppendCopy(vertices, count, offset);
    std::rotate(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count), vertices.end());
}

} // namespace engine
