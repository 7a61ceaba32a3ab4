#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class World;

// A named node of the scene: a transform, a tag, an active flag and its components.
class GameObject : public Object {
public:
    // Creates an active object in the active scene, or under parent (and in its scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Destroys the object and its children at the end of this frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // First active object of that name in any loaded scene, in creation order.
    [[nodiscard]] static GameObject* Find(std::string_view name);
    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    ~GameObject() override;

    [[nodiscard]] const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    [[nodiscard]] const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    [[nodiscard]] bool CompareTag(std::string_view value) const { return tag == value; }

    [[nodiscard]] Transform& transform() { return transformNode; }
    [[nodiscard]] const Transform& transform() const { return transformNode; }

    [[nodiscard]] bool ActiveSelf() const { return activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    [[nodiscard]] bool IsDestroyed() const { return pendingDestroy; }
    [[nodiscard]] Scene* GetScene() const { return scene; }
    // "Parent/Child/Name" from the root.
    [[nodiscard]] std::string Path() const;

    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T> [[nodiscard]] T* GetComponent() const
    {
        for (const auto& c : components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed)
                return typed;
        }
        return nullptr;
    }

    template <class T> [[nodiscard]] std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& c : components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed)
                found.push_back(typed);
        }
        return found;
    }

    // Depth first, this object included; inactive objects only when asked for.
    template <class T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject& o) {
            if (!found)
                found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        VisitDepthFirst(includeInactive, [&](const GameObject& o) {
            for (T* c : o.GetComponents<T>())
                found.push_back(c);
            return true;
        });
        return found;
    }

    template <class T> [[nodiscard]] T* GetComponentInParent() const
    {
        for (const Transform* t = &transformNode; t; t = t->Parent()) {
            if (T* c = t->gameObject().GetComponent<T>())
                return c;
        }
        return nullptr;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Transform;
    friend class World;
    friend class Component;

    GameObject(std::string name, World& world, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    void VisitDepthFirst(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    std::string name;
    std::string tag = "Untagged";
    Transform transformNode { *this };
    World* world;
    Scene* scene;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool pendingDestroy = false;
    std::vector<std::unique_ptr<Component>> components;
};

// A template is a factory: it builds a fresh copy of a prefab under the given parent.
using Prefab = std::function<GameObject*(Transform* parent)>;

inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr)
{
    return prefab(parent);
}

} // namespace engine
