#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace engine {

class MeshKey;

// A component that changes the mesh of the graphic on its object each time the mesh is built
// (gradients, shadows, outlines). It receives the triangle stream described in UIMesh.
class MeshModifier : public Component {
public:
    MeshModifier() { MarkKind(ComponentKind::MeshModifier); }
    virtual void ModifyMesh(std::vector<Vertex>& vertices) = 0;
    // Adds everything ModifyMesh reads besides the vertices; false when it cannot tell, which makes
    // the graphic's mesh anew every time it is drawn.
    [[nodiscard]] virtual bool AddMeshInputs(MeshKey& /*key*/) const { return false; }
};

} // namespace engine
