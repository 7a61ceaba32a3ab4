#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

// An axis-aligned box in world space.
struct Box2D {
    Vec2 min;
    Vec2 max;

    [[nodiscard]] bool Overlaps(const Box2D& o) const
    {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    [[nodiscard]] bool Contains(Vec2 p) const
    {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// A 2D contact shape. While enabled on an active object it takes part in the physics world's
// contact evaluation; Physics2D raises OnTriggerEnter2D on both objects when two shapes begin
// to overlap.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    [[nodiscard]] virtual Box2D WorldBounds() const = 0;
    // Whether the two shapes overlap now, both enabled on active objects.
    [[nodiscard]] bool IsTouching(const Collider2D& other) const;
    [[nodiscard]] bool OverlapPoint(Vec2 point) const;

    bool isTrigger = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    uint32_t contactId = 0; // non-zero while registered with the physics world
};

} // namespace engine
