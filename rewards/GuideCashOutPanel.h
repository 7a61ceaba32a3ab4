#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// A two-step guide over the cash-out panel: a bubble at the first mark, then one at the second,
// then the guide is gone from the scene.
class GuideCashOutPanel : public engine::Component {
public:
    engine::GameObject* guide1 = nullptr;
    engine::GameObject* guide2 = nullptr;
    engine::Transform* gt1 = nullptr;
    engine::Transform* gt2 = nullptr;

    void OnNextBtn();

protected:
    void Awake() override;
    void OnEnable() override;
};
