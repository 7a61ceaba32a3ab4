#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum shown by a fill rectangle growing from the left (and an
// optional handle); the player can set it by touching or dragging along it when it is interactable.
class Slider
    : public Selectable
    , public IDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    [[nodiscard]] float MinValue() const { return minValue; }
    [[nodiscard]] float MaxValue() const { return maxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    [[nodiscard]] bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);

    [[nodiscard]] float Value() const { return value; }
    // Clamped to the range (and rounded with whole numbers); listeners hear of real changes only.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float newValue, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& eventData);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
};

} // namespace engine
