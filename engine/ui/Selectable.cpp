/*
 * Picks one of three tints for the target graphic from the control's own flags and the canvas
 * groups above it, and pushes it again on each state change and in every late update. Pointer
 * events and SetInteractable only move the flags; ApplyTint settles which colour wins.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake()
{
    if (!targetGraphic)
        targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    ApplyTint();
}

void Selectable::OnDisable()
{
    // Dropped here so that the control does not come back already pressed when it is enabled
    // again.
    pressed = false;
    if (Graphic* graphic = targetGraphic.get())
        graphic->SetTint(colors.normalColor);
}

void Selectable::LateUpdate()
{
    // Canvas groups change without telling anyone, so the tint is brought up to date every frame.
    ApplyTint();
}

void Selectable::SetInteractable(bool value)
{
    interactable = value;
    if (!value)
        pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const
{
    return interactable && CanvasGroup::InteractableAt(transform());
}

void Selectable::OnPointerDown(const PointerEventData& /*eventData*/)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData& /*eventData*/)
{
    pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint()
{
    Graphic* graphic = targetGraphic.get();
    if (!graphic)
        return;
    // Disabled is tested before pressed: a control whose canvas group is switched off mid-press
    // shows the disabled colour.
    if (!IsInteractable())
        graphic->SetTint(colors.disabledColor);
    else if (pressed)
        graphic->SetTint(colors.pressedColor);
    else
        graphic->SetTint(colors.normalColor);
}

} // namespace engine
