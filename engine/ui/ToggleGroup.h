#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Toggle;

// Keeps at most one of its toggles on; without allowSwitchOff the one that is on stays on when tapped.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns the others off when one is turned on.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    [[nodiscard]] bool AnyTogglesOn() const;
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();

protected:
    void OnDestroy() override;

private:
    std::vector<Toggle*> toggles;
};

} // namespace engine
