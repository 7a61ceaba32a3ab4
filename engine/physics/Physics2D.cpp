#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cstring>

namespace engine {

Physics2D& Physics2D::Get()
{
    Engine& engine = Engine::Current();
    if (auto* physics = engine.GetSystem<Physics2D>())
        return *physics;
    return engine.AddSystem(std::make_unique<Physics2D>());
}

Collider2D* Physics2D::OverlapPoint(Vec2 point)
{
    for (Collider2D* c : Get().colliders) {
        if (c->OverlapPoint(point))
            return c;
    }
    return nullptr;
}

uint64_t Physics2D::PairKey(uint32_t a, uint32_t b)
{
    if (a > b)
        std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

void Physics2D::Register(Collider2D& collider)
{
    if (collider.contactId != 0)
        return;
    collider.contactId = nextId++;
    colliders.push_back(&collider);
    collidersChanged = true;
}

void Physics2D::Unregister(Collider2D& collider)
{
    uint32_t id = collider.contactId;
    if (id == 0)
        return;
    collider.contactId = 0;
    std::erase(colliders, &collider);
    collidersChanged = true;
    std::erase_if(touching, [id](uint64_t key) {
        return static_cast<uint32_t>(key >> 32) == id || static_cast<uint32_t>(key) == id;
    });
}

void Physics2D::Tick(FramePhase phase)
{
    if (phase == FramePhase::Physics)
        Evaluate();
}

void Physics2D::Evaluate()
{
    bool moved = collidersChanged || lastBoxes.size() != colliders.size();
    lastBoxes.resize(colliders.size());
    for (size_t i = 0; i < colliders.size(); ++i) {
        Box2D box = colliders[i]->WorldBounds();
        moved = moved || box.min != lastBoxes[i].min || box.max != lastBoxes[i].max;
        lastBoxes[i] = box;
    }
    collidersChanged = false;
    if (!moved)
        return;
    entries.clear();
    for (size_t i = 0; i < colliders.size(); ++i)
        entries.push_back({ colliders[i], lastBoxes[i] });
    // A sweep along x: after sorting by the left edge, a box can only meet the boxes that start
    // before its right edge.
    std::sort(entries.begin(), entries.end(),
        [](const Entry& a, const Entry& b) { return a.box.min.x < b.box.min.x; });

    now.clear();
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> began;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& a = entries[i];
        for (size_t j = i + 1; j < entries.size() && entries[j].box.min.x < a.box.max.x; ++j) {
            const Entry& b = entries[j];
            if (&a.collider->gameObject() == &b.collider->gameObject() || !a.box.Overlaps(b.box))
                continue;
            uint64_t key = PairKey(a.collider->contactId, b.collider->contactId);
            now.insert(key);
            if (!touching.contains(key))
                began.emplace_back(a.collider, b.collider);
        }
    }
    std::swap(touching, now);

    // Handlers may disable, destroy or move colliders; each side is checked again before it is told.
    auto registered = [](const Ref<Collider2D>& c) { return c && c->contactId != 0; };
    auto tell = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
        std::vector<Ref<Component>> listeners;
        for (Component* c : self->gameObject().GetComponents<Component>())
            listeners.emplace_back(c);
        for (auto& listener : listeners) {
            if (listener && registered(other))
                listener->OnTriggerEnter2D(*other);
        }
    };
    for (auto& [a, b] : began) {
        if (registered(a) && registered(b))
            tell(a, b);
        if (registered(a) && registered(b))
            tell(b, a);
    }
}

} // namespace engine
