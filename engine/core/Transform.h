#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent, plus the ordered list of
// children. World values are derived on demand and cached until something above changes.
class Transform {
public:
    explicit Transform(GameObject& owner)
        : owner(&owner)
    {
    }

    [[nodiscard]] GameObject& gameObject() const { return *owner; }

    [[nodiscard]] Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p);
    [[nodiscard]] Vec3 Position() const;
    void SetPosition(Vec3 p);

    [[nodiscard]] Vec3 LocalEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vec3 degrees);
    // World rotation as the sum of the chain's angles; exact for the 2D turns about z the game uses.
    [[nodiscard]] Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 degrees);

    [[nodiscard]] Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s);
    [[nodiscard]] Vec3 LossyScale() const;

    [[nodiscard]] const Mat4& LocalToWorldMatrix() const;
    [[nodiscard]] Vec3 TransformPoint(Vec3 local) const { return LocalToWorldMatrix().TransformPoint(local); }
    [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;

    [[nodiscard]] Transform* Parent() const { return parent; }
    // Keeps the world position by default, as moving a card between piles expects.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children.size()); }
    [[nodiscard]] Transform* GetChild(int index) const { return children.at(static_cast<size_t>(index)); }
    [[nodiscard]] const std::vector<Transform*>& Children() const { return children; }
    // Finds a descendant by a path of names separated by '/', inactive ones included.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    [[nodiscard]] Transform& Root();
    // Goes up whenever this transform's world values may have changed (it or a parent moved, turned,
    // scaled or was reparented), so a value derived from them can be kept until it does.
    [[nodiscard]] uint64_t WorldVersion() const { return worldVersion; }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void DetachFromParent();

    GameObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vec3 localPosition;
    Vec3 localEuler;
    Vec3 localScale { 1, 1, 1 };
    mutable Mat4 world;
    mutable bool dirty = true;
    uint64_t worldVersion = 0;
};

} // namespace engine
