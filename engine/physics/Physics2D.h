#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// The 2D contact world. Once per frame, in the physics phase, it finds every pair of registered
// colliders whose boxes overlap and raises OnTriggerEnter2D on every component of both objects
// for the pairs that did not overlap at the previous evaluation. A pair that separates and meets
// again raises again. Colliders leave the world when disabled, deactivated or destroyed.
class Physics2D : public EngineSystem {
public:
    // The current engine's physics world, installed on first use.
    [[nodiscard]] static Physics2D& Get();
    // The first enabled collider that contains the point, in the order they were enabled.
    [[nodiscard]] static Collider2D* OverlapPoint(Vec2 point);

    void Tick(FramePhase phase) override;
    void Evaluate();

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    [[nodiscard]] size_t ColliderCount() const { return colliders.size(); }

private:
    static uint64_t PairKey(uint32_t a, uint32_t b);

    // A set of pair keys in one flat table, open addressed: clearing and filling it again every frame
    // allocates nothing once it is large enough. Keys are never 0, which marks a free slot.
    class PairSet {
    public:
        void Clear();
        void Insert(uint64_t key);
        [[nodiscard]] bool Contains(uint64_t key) const;
        // Drops the pairs one collider was part of.
        void EraseCollider(uint32_t id);

    private:
        [[nodiscard]] size_t Slot(uint64_t key) const;
        void Grow();

        std::vector<uint64_t> slots;
        std::vector<size_t> used; // the slots holding a key
        std::vector<uint64_t> kept; // the keys an erase keeps, reused
    };

    struct Entry {
        Collider2D* collider;
        Box2D box;
    };

    std::vector<Collider2D*> colliders;
    // The pairs overlapping at the last evaluation.
    PairSet touching;
    uint32_t nextId = 1;
    // The boxes of the last evaluation, in the order of `colliders`: when no collider came, went or
    // moved since, the pairs touching are the same and no contact can begin.
    std::vector<Box2D> lastBoxes;
    bool collidersChanged = true;
    // Kept between frames so that an evaluation allocates nothing once the table is built. An
    // evaluation that a contact handler starts takes fresh buffers instead.
    std::vector<Entry> entries;
    PairSet now;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> began;
    std::vector<Ref<Component>> listeners;
};

} // namespace engine
