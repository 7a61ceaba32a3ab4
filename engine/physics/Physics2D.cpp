/*
 * Finds overlapping collider boxes and reports each new overlap to the components on both objects.
 * Each physics phase compares the boxes with the previous ones and stops if nothing changed;
 * otherwise a sweep collects the current pairs, and those not in the touching set are announced.
 * PairSet is an open-addressed hash set of pair keys, where a zero slot means empty. Registration
 * ids build the keys, so unregistering a collider also removes its pairs.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cstring>
#include <utility>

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
    // Colliders are tried in registration order, so the earliest registered wins where several
    // cover the point.
    for (Collider2D* c : Get().colliders) {
        if (c->OverlapPoint(point))
            return c;
    }
    return nullptr;
}

uint64_t Physics2D::PairKey(uint32_t a, uint32_t b)
{
    // Ordering the ids gives a pair one key whichever side comes first: (7, 3) and (3, 7) both put
    // 3 in the high half and 7 in the low.
    if (a > b)
        std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

void Physics2D::PairSet::Clear()
{
    // Only the slots in use are wiped: the table stays as large as the busiest frame made it.
    for (size_t at : used)
        slots[at] = 0;
    used.clear();
}

size_t Physics2D::PairSet::Slot(uint64_t key) const
{
    // Fibonacci hashing spreads the ids' low bits over the table; the table size is a power of two.
    size_t mask = slots.size() - 1;
    size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    // Linear probing ends at the key or at the first empty slot. It relies on Insert keeping free
    // slots in the table, and on the table not being empty.
    while (slots[at] != 0 && slots[at] != key)
        at = (at + 1) & mask;
    return at;
}

void Physics2D::PairSet::Grow()
{
    std::vector<uint64_t> old = std::move(slots);
    slots.assign(std::max<size_t>(64, old.size() * 2), 0);
    // The recorded positions belong to the old table; Insert records new ones as it rehashes the
    // keys.
    used.clear();
    for (uint64_t key : old) {
        if (key != 0)
            Insert(key);
    }
}

void Physics2D::PairSet::Insert(uint64_t key)
{
    // The table stays at most half full: 64 slots take 32 keys, and the next insertion doubles it.
    if ((used.size() + 1) * 2 > slots.size())
        Grow();
    size_t at = Slot(key);
    if (slots[at] == 0) {
        slots[at] = key;
        used.push_back(at);
    }
}

bool Physics2D::PairSet::Contains(uint64_t key) const
{
    return !slots.empty() && slots[Slot(key)] == key;
}

void Physics2D::PairSet::EraseCollider(uint32_t id)
{
    kept.clear();
    for (size_t at : used) {
        uint64_t key = slots[at];
        if (static_cast<uint32_t>(key >> 32) != id && static_cast<uint32_t>(key) != id)
            kept.push_back(key);
    }
    // The set is rebuilt because zeroing single slots would cut probe chains and hide keys stored
    // beyond the gap.
    Clear();
    for (uint64_t key : kept)
        Insert(key);
}

void Physics2D::Register(Collider2D& collider)
{
    if (collider.contactId != 0)
        return;
    // Each registration takes a new id, so a collider that is disabled and enabled again while
    // overlapping is reported as a new contact.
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
    touching.EraseCollider(id);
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
        // Once a change is known the comparisons are skipped, but the loop still stores every box
        // for the sweep and the next frame.
        moved = moved || box.min != lastBoxes[i].min || box.max != lastBoxes[i].max;
        lastBoxes[i] = box;
    }
    // Cleared before any handler runs, so colliders they add or remove trigger a new sweep next
    // time.
    collidersChanged = false;
    if (!moved)
        return;
    // The working buffers move into locals and are handed back later, which reuses their memory
    // and keeps the lists being walked out of reach of code called by the handlers.
    std::vector<Entry> sorted = std::exchange(entries, {});
    PairSet pairs = std::exchange(now, {});
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> starting = std::exchange(began, {});
    sorted.clear();
    for (size_t i = 0; i < colliders.size(); ++i)
        sorted.push_back({ colliders[i], lastBoxes[i] });
    // A sweep along x: after sorting by the left edge, a box can only meet the boxes that start
    // before its right edge.
    std::sort(sorted.begin(), sorted.end(),
        [](const Entry& a, const Entry& b) { return a.box.min.x < b.box.min.x; });

    pairs.Clear();
    starting.clear();
    for (size_t i = 0; i < sorted.size(); ++i) {
        const Entry& a = sorted[i];
        // For a box spanning x 0 to 2 the loop visits boxes starting at 1 and stops at one
        // starting at 2, since later ones start no further left.
        for (size_t j = i + 1; j < sorted.size() && sorted[j].box.min.x < a.box.max.x; ++j) {
            const Entry& b = sorted[j];
            if (&a.collider->gameObject() == &b.collider->gameObject() || !a.box.Overlaps(b.box))
                continue;
            uint64_t key = PairKey(a.collider->contactId, b.collider->contactId);
            pairs.Insert(key);
            // Until the swap below, touching still holds the pairs of the previous sweep.
            if (!touching.Contains(key))
                starting.emplace_back(a.collider, b.collider);
        }
    }
    // Swapped before the handlers run, so a collider they unregister is erased from the new set.
    std::swap(touching, pairs);
    entries = std::move(sorted);
    now = std::move(pairs);

    // Handlers may disable, destroy or move colliders; each side is checked again before it is told.
    auto registered = [](const Ref<Collider2D>& c) { return c && c->contactId != 0; };
    std::vector<Ref<Component>> told = std::exchange(listeners, {});
    auto tell = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
        // The components are copied to a separate list first, because a handler may change the
        // object's own list during the calls.
        told.clear();
        for (const auto& component : self->gameObject().Components()) {
            if (!component->IsDestroyed())
                told.emplace_back(component.get());
        }
        for (auto& listener : told) {
            // Checked for each listener, since an earlier one may have disabled or destroyed the
            // other collider.
            if (listener && registered(other))
                listener->OnTriggerEnter2D(*other);
        }
    };
    for (auto& [a, b] : starting) {
        if (registered(a) && registered(b))
            tell(a, b);
        // Checked again because the first side's handlers may have removed either collider.
        if (registered(a) && registered(b))
            tell(b, a);
    }
    // Emptied before being handed back, so no references are kept between sweeps, only the
    // capacity.
    told.clear();
    starting.clear();
    listeners = std::move(told);
    began = std::move(starting);
}

} // namespace engine
