/*
 * Ties a collider's enabled state to its registration with the physics world, and answers direct
 * overlap queries from the current world bounds. Enabling creates the physics system if needed,
 * whereas disabling and destruction only look it up.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

namespace engine {

Collider2D::~Collider2D()
{
    // A collider torn down without being disabled first must still leave the pair set.
    if (contactId != 0 && Engine::Exists()) {
        if (auto* physics = Engine::Current().GetSystem<Physics2D>())
            physics->Unregister(*this);
    }
}

void Collider2D::OnEnable()
{
    Physics2D::Get().Register(*this);
}

void Collider2D::OnDisable()
{
    if (contactId == 0)
        return;
    if (auto* physics = Engine::Current().GetSystem<Physics2D>())
        physics->Unregister(*this);
}

bool Collider2D::IsTouching(const Collider2D& other) const
{
    if (&other == this || !IsActiveAndEnabled() || !other.IsActiveAndEnabled())
        return false;
    // Edges that merely meet do not count as touching, while OverlapPoint includes the edge.
    return WorldBounds().Overlaps(other.WorldBounds());
}

bool Collider2D::OverlapPoint(Vec2 point) const
{
    return IsActiveAndEnabled() && WorldBounds().Contains(point);
}

} // namespace engine
