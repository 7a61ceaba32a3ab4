/*
 * Passes a click on to the listeners while the button is usable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData& /*eventData*/)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
}

} // namespace engine
