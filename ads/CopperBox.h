#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OfferwallBoxPanel;

// Sits on each opened box beside its animation player and tells the box panel when the box has
// finished opening, so the touch card can show.
class CopperBox : public engine::Component {
public:
    engine::Ref<OfferwallBoxPanel> offerwallBoxPanel;

protected:
    void Awake() override;
};
