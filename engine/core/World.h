#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

// Owns every scene object and drives the component hooks of the frame loop.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject* CreateObject(std::string name, Transform* parent, Scene* scene);
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    [[nodiscard]] GameObject* Find(std::string_view name) const;
    // Root objects of a scene, in creation order.
    [[nodiscard]] std::vector<GameObject*> Roots(const Scene* scene) const;
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }

    [[nodiscard]] bool HasPendingWork() const
    {
        return !startQueue.empty() || !destroyQueue.empty() || !componentDestroyQueue.empty();
    }
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();
    void DestroySceneNow(const Scene& scene);
    void DestroyAllNow();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);

    // Called by components as they are enabled and disabled.
    void Register(Component& component);
    void Unregister(Component& component);
    void ScheduleStart(Component& component);
    void Forget(Component& component);

private:
    void DestroyNow(std::vector<GameObject*> roots);
    template <class Hook> void ForEachUpdatable(Hook hook);

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> updatable; // enabled components of active objects; null marks a removal
    size_t removedSlots = 0;
    std::vector<Component*> startQueue;
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    bool iterating = false;
};

} // namespace engine
