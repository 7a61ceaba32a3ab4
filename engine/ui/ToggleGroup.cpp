/*
 * Holds plain pointers to the toggles that joined and switches the others off when one goes on. A
 * toggle reports through NotifyToggleOn, and the group calls back into the setters of the others,
 * raising allowSwitchOff meanwhile so that they accept.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::RegisterToggle(Toggle& toggle)
{
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end())
        toggles.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle)
{
    std::erase(toggles, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify)
{
    // Loops over a copy, since SetIsOn runs listeners, and one that adds or removes a toggle would
    // change the vector under the loop.
    for (Toggle* other : std::vector<Toggle*>(toggles)) {
        if (other == &toggle || !other->IsOn())
            continue;
        // Switched off directly: the group's rule against the last one going off does not apply here.
        bool keep = allowSwitchOff;
        allowSwitchOff = true;
        if (notify)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
        allowSwitchOff = keep;
    }
}

bool ToggleGroup::AnyTogglesOn() const
{
    return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (Toggle* t : toggles) {
        if (t->IsOn())
            on.push_back(t);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff()
{
    // With the flag down, the last toggle still on would refuse to go off.
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles))
        t->SetIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::OnDestroy()
{
    toggles.clear();
}

} // namespace engine
