/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and handle rectangles.
 * The setters and the pointer input all end in Set, which clamps, rounds, stores, redraws and then
 * notifies, in that order.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::SetMinValue(float v)
{
    minValue = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v)
{
    maxValue = v;
    // Set returns early when the value still fits, yet its share of the range has changed, so the
    // visuals are refreshed separately: 5 is at 0.5 of 0 to 10 but at 0.25 of 0 to 20.
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v)
{
    wholeNumbers = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetValue(float newValue)
{
    Set(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue)
{
    Set(newValue, false);
}

float Slider::NormalizedValue() const
{
    if (maxValue == minValue)
        return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized)
{
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::Set(float newValue, bool notify)
{
    // The bounds may be set in either order, and std::clamp needs low <= high. NaN would pass
    // through the clamp, so it becomes low.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    float clamped = std::isnan(newValue) ? low : std::clamp(newValue, low, high);
    if (wholeNumbers)
        clamped = std::round(clamped);
    if (clamped == value)
        return;
    value = clamped;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals()
{
    float n = NormalizedValue();
    if (RectTransform* fill = fillRect.get())
        fill->SetAnchors({ 0, fill->AnchorMin().y }, { n, fill->AnchorMax().y });
    if (RectTransform* handle = handleRect.get())
        handle->SetAnchors({ n, handle->AnchorMin().y }, { n, handle->AnchorMax().y });
}

void Slider::SetFromPointer(const PointerEventData& eventData)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    RectTransform& rect = RectTransform::Of(gameObject());
    Rect r = rect.GetRect();
    if (r.width <= 0)
        return;
    Vec2 local = rect.ScreenToLocal(eventData.position);
    // r.x is the left edge relative to the pivot: with width 200 and a centred pivot it is -100,
    // so a local x of 50 gives 0.75.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    SetFromPointer(eventData);
}

void Slider::OnDrag(const PointerEventData& eventData)
{
    SetFromPointer(eventData);
}

} // namespace engine
