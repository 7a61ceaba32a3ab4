/*
 * Switches a toggle on or off and keeps its group, check mark and listeners in step. Clicks and
 * both public setters end in Set, which may refuse the change, and otherwise stores the state,
 * lets the group switch the others off, updates the mark and calls the listeners last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowCheckMark();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* g = group.get())
        g->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* value)
{
    if (ToggleGroup* old = group.get())
        old->UnregisterToggle(*this);
    group = value;
    if (value) {
        value->RegisterToggle(*this);
        if (isOn)
            value->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool value)
{
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    Set(value, false);
}

void Toggle::Set(bool value, bool notify)
{
    if (isOn == value)
        return;
    ToggleGroup* g = group.get();
    // Refuses to switch off the last toggle that is on; NotifyToggleOn and SetAllTogglesOff get
    // past this by raising allowSwitchOff for a while.
    if (!value && g && !g->allowSwitchOff && g->ActiveToggles().size() <= 1 && isOn)
        return;
    isOn = value;
    if (value && g)
        g->NotifyToggleOn(*this, notify);
    ShowCheckMark();
    if (notify)
        onValueChanged.Invoke(isOn);
}

void Toggle::ShowCheckMark()
{
    if (Graphic* mark = graphic.get())
        mark->SetEnabled(isOn);
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn);
}

} // namespace engine
