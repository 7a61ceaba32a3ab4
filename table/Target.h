#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The slot of a foundation: unlocked while the foundation is empty, so an ace may be dropped there.
class Target : public engine::Component {
public:
    int col = 0;
    bool isLock = false;
    engine::Vec3 temp_Pos;

protected:
    void Awake() override;
};
