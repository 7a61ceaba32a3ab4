#pragma once

#include "engine/core/Component.h"

namespace engine {

class Transform;

// Fades, locks or lets touches through a whole panel. Groups nest: alphas multiply, and any group
// above that is not interactable or does not block raycasts wins, up to a group that ignores its
// parents.
class CanvasGroup : public Component {
public:
    CanvasGroup();

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined settings of the enabled groups at and above an object.
    [[nodiscard]] static float AlphaAt(const Transform& object);
    [[nodiscard]] static bool InteractableAt(const Transform& object);
    [[nodiscard]] static bool BlocksRaycastsAt(const Transform& object);
};

} // namespace engine
