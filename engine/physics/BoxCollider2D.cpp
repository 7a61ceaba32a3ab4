#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

Box2D BoxCollider2D::WorldBounds() const
{
    const Transform& t = transform();
    if (kept.valid && kept.worldVersion == t.WorldVersion() && kept.size == size && kept.offset == offset)
        return kept.box;
    Vec3 scale = t.LossyScale();
    Vec3 position = t.Position();
    Vec2 center { position.x + offset.x * scale.x, position.y + offset.y * scale.y };
    Vec2 half { std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2 };
    // Read after Position(), which leaves the transform clean: any later move raises the version.
    kept = { true, t.WorldVersion(), size, offset, { center - half, center + half } };
    return kept.box;
}

} // namespace engine
