#pragma once

#include "engine/core/Math.h"
#include "engine/ui/MeshModifier.h"

#include <array>
#include <cstdint>

// Paints every character of the label on its object with one vertical gradient and can put a
// shadow copy of the whole text behind it.
class GradientTextShadow2 : public engine::MeshModifier {
public:
    using Color8 = std::array<uint8_t, 4>;
    static constexpr int DefautlVertexNumPerFont = 6;

    Color8 topColor { 255, 255, 255, 255 };
    Color8 bottomColor { 0, 0, 0, 255 };
    bool useEffect = false;
    engine::Color effectColor { 0, 0, 0, 0.5f };
    engine::Vec2 effectDistance { 1, -1 };

    void ModifyMesh(std::vector<engine::Vertex>& vertices) override;
    [[nodiscard]] bool AddMeshInputs(engine::MeshKey& key) const override;

    [[nodiscard]] static engine::Color ToColor(Color8 color);
};
