#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor { 1, 1, 1, 1 };
    Color pressedColor { 0.784f, 0.784f, 0.784f, 1 };
    Color disabledColor { 0.784f, 0.784f, 0.784f, 0.5f };
};

// A control the player can press: it tints its target graphic for the normal, pressed and disabled
// states. It is disabled by its own flag or by a canvas group above it that is not interactable.
class Selectable
    : public Component
    , public IPointerDownHandler
    , public IPointerUpHandler {
public:
    // The graphic on the same object when none is set.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    [[nodiscard]] bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool IsPressed() const { return pressed; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyTint();

private:
    bool interactable = true;
    bool pressed = false;
};

} // namespace engine
