#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

// Moves the table down on nearly square screens (width / height from 0.7 to 0.8), where the
// menu bar would otherwise cover the foundation row.
class ScaleSceneController : public engine::Component {
public:
    engine::Transform* Center = nullptr;
    engine::Transform* Target = nullptr;
    engine::Transform* Horizontal = nullptr;
    engine::Transform* Nextcard = nullptr;
    engine::Transform* btn_nextcard = nullptr;
    engine::Transform* btn_hint = nullptr;
    engine::Transform* btn_newgame = nullptr;
    engine::Transform* btn_undo = nullptr;
    float ReduceHeight = 0.45f;

    // The layout for a screen of that size; Awake applies the device's screen.
    void Apply(int screenWidth, int screenHeight);
    [[nodiscard]] bool IsLowered() const { return lowered; }

protected:
    void Awake() override;

private:
    void Shift(float direction);

    bool lowered = false;
};
