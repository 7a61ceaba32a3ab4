#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OfferwallBoxPanel;

// Sits on the closed box beside its animation player and tells the box panel when the opening
// animation has ended.
class OfferwallBoxPanel2Box : public engine::Component {
public:
    engine::Ref<OfferwallBoxPanel> offerwallBoxPanel;

protected:
    void Awake() override;
};
