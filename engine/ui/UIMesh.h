#pragma once

#include "engine/render/RenderTypes.h"

#include <array>
#include <vector>

namespace engine {

// A graphic's mesh as a triangle stream in its local space (canvas pixels, y up, origin at the
// pivot): every three vertices a triangle, a quad as six vertices (upper left, upper right, lower
// right; lower right, lower left, upper left).
struct UIMesh {
    std::vector<Vertex> vertices;
    const Texture* texture = nullptr; // none: plain colour
    uint32_t textureVersion = 0; // the texture's version the texture coordinates were made for

    void Clear()
    {
        vertices.clear();
        texture = nullptr;
        textureVersion = 0;
    }
    // Corners in the order upper left, upper right, lower right, lower left.
    void AddQuad(const std::array<Vertex, 4>& quad)
    {
        vertices.insert(vertices.end(), { quad[0], quad[1], quad[2], quad[2], quad[3], quad[0] });
    }
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c)
    {
        vertices.insert(vertices.end(), { a, b, c });
    }
};

} // namespace engine
