/*
 * Maintains the transform tree and works out world values from local ones. Setters change local
 * values and mark the subtree dirty; LocalToWorldMatrix rebuilds the cached matrix at the next
 * read, parents first. Parent pointers and child lists must change together, because the sibling
 * methods search the parent's list and rely on finding this transform there.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

void Transform::MarkDirty()
{
    // A transform already dirty has dirty children too: reading a child's world values cleans its
    // parents as well, never the other way round.
    if (dirty)
        return;
    dirty = true;
    ++worldVersion;
    for (Transform* child : children)
        child->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p)
{
    localPosition = p;
    // Clearing the flag first forces MarkDirty past its early return, so worldVersion goes up even
    // when nobody has read the matrix since the last change. The other setters do the same.
    dirty = false;
    MarkDirty();
}

const Mat4& Transform::LocalToWorldMatrix() const
{
    if (dirty) {
        Mat4 local = Mat4::TRS(localPosition, localEuler, localScale);
        // The recursive call cleans each dirty ancestor before this one, which keeps the rule
        // MarkDirty relies on: no clean child under a dirty parent.
        world = parent ? parent->LocalToWorldMatrix() * local : local;
        dirty = false;
    }
    return world;
}

Vec3 Transform::Position() const
{
    const Mat4& m = LocalToWorldMatrix();
    return { m.at(0, 3), m.at(1, 3), m.at(2, 3) };
}

void Transform::SetPosition(Vec3 p)
{
    // Under an unrotated, unscaled parent at x = 10, world x = 12 is stored as local x = 2.
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const
{
    return LocalToWorldMatrix().Inverse().TransformPoint(p);
}

void Transform::SetLocalEulerAngles(Vec3 degrees)
{
    localEuler = degrees;
    dirty = false;
    MarkDirty();
}

Vec3 Transform::EulerAngles() const
{
    return parent ? parent->EulerAngles() + localEuler : localEuler;
}

void Transform::SetEulerAngles(Vec3 degrees)
{
    SetLocalEulerAngles(parent ? degrees - parent->EulerAngles() : degrees);
}

void Transform::SetLocalScale(Vec3 s)
{
    localScale = s;
    dirty = false;
    MarkDirty();
}

Vec3 Transform::LossyScale() const
{
    if (!parent)
        return localScale;
    // Scales multiply axis by axis and rotation is ignored: 2 on the parent and 0.5 here give 1.
    Vec3 p = parent->LossyScale();
    return { p.x * localScale.x, p.y * localScale.y, p.z * localScale.z };
}

// Only unlinks. Local values and the cached matrix stay as they are, so a caller that keeps using
// the transform must mark it dirty, as SetParent does.
void Transform::DetachFromParent()
{
    if (!parent)
        return;
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    // Moving under itself or a descendant would close a loop, and the walks up the parent chain
    // would never end.
    if (newParent == parent || newParent == this || (newParent && newParent->IsChildOf(*this)))
        return;
    // World values have to be read while the old parent is still linked.
    Vec3 worldPos = Position();
    Vec3 worldEuler = EulerAngles();
    Vec3 worldScale = LossyScale();
    DetachFromParent();
    parent = newParent;
    if (parent)
        parent->children.push_back(this);
    if (worldPositionStays) {
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3 { 1, 1, 1 };
        // World scale 2 under a parent of scale 4 becomes local 0.5. An axis where the parent's
        // scale is 0 keeps the world value instead of dividing by zero.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = { divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
            divide(worldScale.z, parentScale.z) };
        localEuler = parent ? worldEuler - parent->EulerAngles() : worldEuler;
        dirty = false;
        MarkDirty();
        SetPosition(worldPos);
    } else {
        dirty = false;
        MarkDirty();
    }
    owner->OnParentChanged();
}

// Takes the first child with a matching name at each level and never goes back to try a later
// namesake. "A/B" looks for "A" here, then "B" below it; an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children) {
            if (child->owner->Name() == part) {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const
{
    if (!parent)
        return 0;
    auto& siblings = parent->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!parent)
        return;
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The limit is the size after removal, so moving a in [a, b, c] to index 5 clamps to 2 and
    // gives [b, c, a]. SetAsLastSibling relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(1 << 30);
}

void Transform::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

// The walk starts at this transform, so it counts as a child of itself; SetParent uses that to
// refuse loops.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return *t;
}

} // namespace engine
