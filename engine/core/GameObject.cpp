/*
 * Keeps an object's components, scene and activity in step with its place in the transform tree.
 * Activity is stored rather than looked up: SetActive and OnParentChanged both end in
 * RefreshActiveInHierarchy, which runs the component hooks and then moves on to the children.
 * Destruction goes through the world, while VisitDepthFirst serves walks that need the whole tree
 * or only its active part.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, World& world, Scene* scene)
    : name(std::move(name))
    , world(&world)
    , scene(scene)
{
}

GameObject::~GameObject()
{
    MarkDead();
    // Emptied while the object is still intact, because a component's destructor reaches the world
    // through its owner.
    components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent)
{
    Engine& engine = Engine::Current();
    // A child joins its parent's scene, which need not be the active one.
    Scene* scene = parent ? parent->gameObject().scene : &engine.Scenes().GetActiveScene();
    return engine.GetWorld().CreateObject(std::move(name), parent, scene);
}

void GameObject::Destroy(GameObject* object)
{
    if (object)
        object->world->Destroy(*object);
}

void GameObject::Destroy(Component* component)
{
    if (component)
        component->owner->world->Destroy(*component);
}

GameObject* GameObject::Find(std::string_view name)
{
    return Engine::Current().GetWorld().Find(name);
}

void GameObject::DontDestroyOnLoad(GameObject* object)
{
    if (!object)
        return;
    // Only a root object can outlive its scene; one built inside a scene's tree is lifted out first.
    if (object->transform().Parent())
        object->transform().SetParent(nullptr);
    Scene* persistent = &Engine::Current().Scenes().PersistentScene();
    object->VisitDepthFirst(true, [&](const GameObject& o) {
        const_cast<GameObject&>(o).scene = persistent;
        return true;
    });
}

std::string GameObject::Path() const
{
    std::string path = name;
    // Climbs to the root and puts each name in front, giving for example Canvas/Panel/Button.
    for (const Transform* t = transformNode.Parent(); t; t = t->Parent())
        path.insert(0, t->gameObject().name + "/");
    return path;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c.owner = this;
    // Stored before the hooks run, so Awake can already find it among the components. The
    // reference c stays valid even if Awake adds more, since only the pointers move.
    components.push_back(std::move(component));
    if (activeInHierarchy) {
        c.RunAwake();
        c.RunEnable();
    }
}

void GameObject::SetActive(bool value)
{
    if (activeSelf == value)
        return;
    activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged()
{
    // An object that becomes a root keeps the scene it had.
    if (transformNode.Parent())
        scene = transformNode.Parent()->gameObject().scene;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    const Transform* parent = transformNode.Parent();
    // Relies on the parent's stored value being up to date, which is why an object sets its own
    // before visiting its children.
    bool now = activeSelf && (!parent || parent->gameObject().activeInHierarchy);
    // Also ends the descent: a child switched off by itself stays inactive when its parent is
    // activated, so nothing below it is touched.
    if (now == activeInHierarchy)
        return;
    activeInHierarchy = now;
    // Hooks may add components or children, so walk copies.
    if (now) {
        // The size is read on each pass, so components added by a hook are reached too. Attach has
        // already run their hooks, and the guards in RunAwake and RunEnable make the second call
        // do nothing.
        for (size_t i = 0; i < components.size(); ++i) {
            Component& c = *components[i];
            c.RunAwake();
            c.RunEnable();
        }
    } else {
        for (size_t i = 0; i < components.size(); ++i)
            components[i]->RunDisable();
    }
    // Copied because a hook may reparent a child and change the list during the walk.
    std::vector<Transform*> children = transformNode.Children();
    for (Transform* child : children)
        child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::VisitDepthFirst(
    bool includeInactive, const std::function<bool(const GameObject&)>& visit) const
{
    if (!includeInactive && !activeInHierarchy)
        return;
    std::vector<const GameObject*> stack { this };
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        // A false result ends the whole walk, not just this branch.
        if (!visit(*o))
            return;
        const auto& children = o->transformNode.Children();
        // Pushed in reverse so that the first child is popped first and siblings are visited in
        // their order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const GameObject& child = (*it)->gameObject();
            if (includeInactive || child.activeInHierarchy)
                stack.push_back(&child);
        }
    }
}

} // namespace engine
