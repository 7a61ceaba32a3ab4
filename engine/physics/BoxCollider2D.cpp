#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

Box2D BoxCollider2D::WorldBounds() const
{
    const Transform& t = transform();
    Vec3 scale = t.LossyScale();
    Vec3 position = t.Position();
    Vec2 center { position.x + offset.x * scale.x, position.y + offset.y * scale.y };
    Vec2 half { std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2 };
    return { center - half, center + half };
}

} // namespace engine
