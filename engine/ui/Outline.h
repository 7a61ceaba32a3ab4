#pragma once

#include "engine/ui/Shadow.h"

namespace engine {

// Four shadows, one towards each diagonal, so the graphic gets a rim all round.
class Outline : public Shadow {
public:
    void ModifyMesh(std::vector<Vertex>& vertices) override;
};

} // namespace engine
