#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace engine {

// A component that changes the mesh of the graphic on its object each time the mesh is built
// (gradients, shadows, outlines). It receives the triangle stream described in UIMesh.
class MeshModifier : public Component {
public:
    MeshModifier() { MarkKind(ComponentKind::MeshModifier); }
    virtual void ModifyMesh(std::vector<Vertex>& vertices) = 0;
};

} // namespace engine
