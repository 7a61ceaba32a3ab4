#pragma once

#include "engine/core/Math.h"
#include "engine/ui/MeshModifier.h"

namespace engine {

// Draws a copy of the graphic behind it, offset and in one colour.
class Shadow : public MeshModifier {
public:
    Color effectColor { 0, 0, 0, 0.5f };
    Vec2 effectDistance { 1, -1 };
    // The copy's alpha follows each vertex's own alpha, so faded text fades its shadow too.
    bool useGraphicAlpha = true;

    void ModifyMesh(std::vector<Vertex>& vertices) override;
    [[nodiscard]] bool AddMeshInputs(MeshKey& key) const override;

protected:
    // Appends an offset copy of the first `count` vertices in the effect colour.
    void AppendCopy(std::vector<Vertex>& vertices, size_t count, Vec2 offset) const;
};

} // namespace engine
