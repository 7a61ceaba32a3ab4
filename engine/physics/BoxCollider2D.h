#pragma once

#include "engine/physics/Collider2D.h"

#include <cstdint>

namespace engine {

// A box of size and offset in the object's local units, centred on its world position and scaled
// by its lossy scale. Rotation is not applied: the game's cards and slots stay upright.
class BoxCollider2D : public Collider2D {
public:
    [[nodiscard]] Box2D WorldBounds() const override;

    Vec2 size { 1, 1 };
    Vec2 offset;

private:
    // The physics world asks every frame; most boxes have not moved since the last time.
    struct Kept {
        bool valid = false;
        uint64_t worldVersion = 0;
        Vec2 size;
        Vec2 offset;
        Box2D box;
    };
    mutable Kept kept;
};

} // namespace engine
