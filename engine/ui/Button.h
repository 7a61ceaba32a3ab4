#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Calls its listeners when tapped: pressed and released over it while interactable.
class Button
    : public Selectable
    , public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};

} // namespace engine
