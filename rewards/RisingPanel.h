#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
} // namespace engine

// A pop-up whose content rises from below the screen each time it is shown: it starts a full
// screen height down and climbs at kSlideSpeed until it is in place.
class RisingPanel : public engine::Component {
public:
    static constexpr float kSlideSpeed = 4000;

    engine::GameObject* container = nullptr;

    [[nodiscard]] float Bottom() const { return bottom; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void ApplyBottom();

    float sleft = 0;
    float sbottom = 0;
    float bottom = 0;
};
