/*
 * Owns the game objects, runs their components' frame hooks and destroys them. Components enter
 * the update list through Register and the start queue through ScheduleStart; update and broadcast
 * passes skip those that have not started. Destroy only queues its target, and FlushDestroys later
 * runs the hooks and frees the memory. The queues and the update list hold raw pointers, so a
 * component or object must be taken out of them before it is freed.
 */
#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

World::World() = default;

World::~World()
{
    // The hooks run here, while the lists and queues they may reach through the world still exist.
    DestroyAllNow();
}

GameObject* World::CreateObject(std::string name, Transform* parent, Scene* scene)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), *this, scene));
    GameObject* raw = object.get();
    objects.push_back(std::move(object));
    // Passing false keeps the new object's local values, so it starts at its parent's origin
    // rather than at the world's.
    if (parent)
        raw->transform().SetParent(parent, false);
    return raw;
}

void World::Destroy(GameObject& object)
{
    // The flag keeps an object from being queued twice. Until the flush it still exists, but Find
    // no longer returns it.
    if (object.pendingDestroy)
        return;
    object.pendingDestroy = true;
    destroyQueue.push_back(&object);
}

void World::Destroy(Component& component)
{
    if (std::find(componentDestroyQueue.begin(), componentDestroyQueue.end(), &component)
        == componentDestroyQueue.end())
        componentDestroyQueue.push_back(&component);
}

GameObject* World::Find(std::string_view name) const
{
    for (const auto& o : objects) {
        if (o->activeInHierarchy && !o->pendingDestroy && o->name == name)
            return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::Roots(const Scene* scene) const
{
    std::vector<GameObject*> roots;
    for (const auto& o : objects) {
        if (!o->transform().Parent() && o->scene == scene)
            roots.push_back(o.get());
    }
    return roots;
}

void World::Register(Component& component)
{
    if (component.updateSlot >= 0)
        return;
    // updateSlot is the component's index in updatable, or negative when it isn't listed;
    // Unregister uses it to avoid a search.
    component.updateSlot = static_cast<int>(updatable.size());
    updatable.push_back(&component);
}

void World::Unregister(Component& component)
{
    if (component.updateSlot < 0)
        return;
    // The slot is emptied rather than erased, because a pass may be walking the list and erasing
    // would shift components it has yet to reach.
    updatable[static_cast<size_t>(component.updateSlot)] = nullptr;
    component.updateSlot = -1;
    ++removedSlots;
}

void World::ScheduleStart(Component& component)
{
    startQueue.push_back(&component);
}

void World::Forget(Component& component)
{
    Unregister(component);
    // RunStarts may be walking this queue by index, so entries are replaced with null, which it
    // skips, and not removed.
    std::replace(startQueue.begin(), startQueue.end(), &component, static_cast<Component*>(nullptr));
    std::erase(componentDestroyQueue, &component);
}

void World::RunStarts()
{
    // Start may enable more components; those start in this same pass, before any Update.
    for (size_t i = 0; i < startQueue.size(); ++i) {
        // The loop uses an index and rereads the size, since a Start that queues another component
        // can reallocate the vector.
        if (Component* c = startQueue[i])
            c->RunStart();
    }
    startQueue.clear();
}

template <class Hook> void World::ForEachUpdatable(Hook hook)
{
    // Components enabled during the pass wait for the next frame (they have not started yet).
    size_t count = updatable.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updatable[i];
        if (c && c->started)
            hook(*c);
    }
    // Compacts once more than a quarter of the slots are empty: with 10 slots, 2 removed stay (8 >
    // 10 fails) and 3 trigger it (12 > 10). It waits until the walk is over because it moves
    // components, and each updateSlot must then be rewritten to match.
    if (removedSlots > 0 && removedSlots * 4 > updatable.size()) {
        std::erase(updatable, nullptr);
        for (size_t i = 0; i < updatable.size(); ++i)
            updatable[i]->updateSlot = static_cast<int>(i);
        removedSlots = 0;
    }
}

void World::RunUpdates()
{
    ForEachUpdatable([](Component& c) { c.Update(); });
}

void World::RunLateUpdates()
{
    ForEachUpdatable([](Component& c) { c.LateUpdate(); });
}

void World::BroadcastPause(bool paused)
{
    ForEachUpdatable([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::BroadcastFocus(bool focused)
{
    ForEachUpdatable([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void World::FlushDestroys()
{
    // Destroying may queue more destroys (OnDestroy of one object destroying another): loop.
    while (!componentDestroyQueue.empty() || !destroyQueue.empty()) {
        // Each batch is moved to a local first, so requests made by the hooks land in the emptied
        // queue and are handled in the next round.
        auto components = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (Component* c : components) {
            c->RunDestroy();
            // The component leaves its owner's list only after RunDestroy, which still needs it
            // alive.
            auto& list = c->owner->components;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end())
                list.erase(it);
        }
        auto roots = std::move(destroyQueue);
        destroyQueue.clear();
        DestroyNow(std::move(roots));
    }
}

// Destroys whole subtrees at once in fixed stages: collect the objects, run the disable hooks, run
// the destroy hooks, cut the links, free the memory. No object is freed until all hooks of the
// batch have run, so they can still reach one another.
void World::DestroyNow(std::vector<GameObject*> roots)
{
    // Objects under another doomed object go with it.
    std::erase_if(roots, [&](GameObject* o) {
        for (Transform* t = o->transform().Parent(); t; t = t->Parent()) {
            if (std::find(roots.begin(), roots.end(), &t->gameObject()) != roots.end())
                return true;
        }
        return false;
    });
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots) {
        root->VisitDepthFirst(true, [&](const GameObject& o) {
            doomed.push_back(const_cast<GameObject*>(&o));
            return true;
        });
    }
    // Every OnDisable runs before any OnDestroy, as at a scene change.
    for (GameObject* o : doomed) {
        // Descendants get the flag too, so a Destroy call on them from a hook is ignored.
        o->pendingDestroy = true;
        for (auto& c : o->components)
            c->RunDisable();
    }
    for (GameObject* o : doomed) {
        for (auto& c : o->components)
            c->RunDestroy();
    }
    for (GameObject* root : roots)
        root->transform().DetachFromParent();
    for (GameObject* o : doomed) {
        o->transformNode.children.clear();
        o->transformNode.parent = nullptr;
        // An object may have been queued by Destroy before its scene or parent took it down; its
        // entry would otherwise point to freed memory.
        std::erase(destroyQueue, o);
    }
    // Sorted by address so that the sweep over all objects can use a binary search. Survivors keep
    // their creation order, which Find and Roots follow.
    std::sort(doomed.begin(), doomed.end());
    std::erase_if(objects, [&](const std::unique_ptr<GameObject>& o) {
        return std::binary_search(doomed.begin(), doomed.end(), o.get());
    });
}

void World::DestroySceneNow(const Scene& scene)
{
    // Only parentless objects are matched by scene; whatever hangs below them goes too, whichever
    // scene it was created for.
    DestroyNow(Roots(&scene));
}

void World::DestroyAllNow()
{
    std::vector<GameObject*> roots;
    for (const auto& o : objects) {
        if (!o->transform().Parent())
            roots.push_back(o.get());
    }
    DestroyNow(std::move(roots));
    // Entries left in the queues would refer to objects and components that are gone.
    destroyQueue.clear();
    componentDestroyQueue.clear();
}

} // namespace engine
