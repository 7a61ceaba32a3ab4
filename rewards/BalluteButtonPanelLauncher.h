#pragma once

#include "engine/core/Component.h"

#include <functional>

// Lets the balloon out a few seconds after the table of a deal is shown.
class BalluteButtonPanelLauncher : public engine::Component {
public:
    static constexpr double kDelaySeconds = 3;

    // Whether the table is on screen, and the switchboard's OpenBalluteButtonPanel; the scene
    // builder points them at UIManager.
    std::function<bool()> isTableShown;
    std::function<void()> openBalluteButtonPanel;

protected:
    void Start() override;

private:
    engine::Routine LetOut();
};
