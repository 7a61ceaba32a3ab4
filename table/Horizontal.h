#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The slot of a column: locked while the column holds cards, so only an empty column takes a king.
class Horizontal : public engine::Component {
public:
    int col = 0;
    bool isLock = true;
    engine::Vec3 temp_Pos;

protected:
    void Awake() override;
};
