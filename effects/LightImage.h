#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

// Spins a light-ray picture a full turn every three seconds, from wherever it stands, while it is shown.
class LightImage : public engine::Component {
public:
    static constexpr float kTurnSeconds = 3;

    engine::Tween myTweener;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
