#pragma once

#include "engine/core/Component.h"

// Swings its object back to upright once a second, for ever; an upright object stays still.
class Light : public engine::Component {
public:
    static constexpr float kSeconds = 1;

protected:
    void OnEnable() override;
};
