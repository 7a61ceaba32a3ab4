/*
 * Works out the combined alpha, interactability and raycast blocking at a transform by visiting
 * the enabled groups on it and above it, nearest first. Results are computed on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::CanvasGroup()
{
    MarkKind(ComponentKind::CanvasGroup);
}

namespace {

// A group that ignores its parents is still visited itself; the walk ends after it.
template <class Visit> void ForEachGroup(const Transform& object, Visit visit)
{
    for (const Transform* t = &object; t; t = t->Parent()) {
        for (const auto& component : t->gameObject().Components()) {
            if (!component->Is(ComponentKind::CanvasGroup) || component->IsDestroyed())
                continue;
            const auto& group = static_cast<const CanvasGroup&>(*component);
            if (!group.Enabled())
                continue;
            visit(group);
            if (group.ignoreParentGroups)
                return;
        }
    }
}

} // namespace

// Alphas multiply, so 0.5 under 0.8 gives 0.4; with no groups the result is 1.
float CanvasGroup::AlphaAt(const Transform& object)
{
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

// One group that is not interactable is enough to turn off everything below it.
bool CanvasGroup::InteractableAt(const Transform& object)
{
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const Transform& object)
{
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

} // namespace engine
