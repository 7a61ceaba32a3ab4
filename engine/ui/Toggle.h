/*
 * Declares a switch whose state can change by click or by code and which may belong to a group
 * that limits how many are on.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch; its check mark graphic is shown while it is on.
class Toggle
    : public Selectable
    , public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    // Called after the state, the group and the mark are updated; SetIsOnWithoutNotify changes the
    // state without calling it.
    UIEvent<bool> onValueChanged;

    [[nodiscard]] bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    [[nodiscard]] ToggleGroup* Group() const { return group.get(); }
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    void ShowCheckMark();

    bool isOn = false;
    Ref<ToggleGroup> group;
};

} // namespace engine
