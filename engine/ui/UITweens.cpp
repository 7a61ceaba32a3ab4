/*
 * Builds tweens that read and write one field of a UI component through a pair of lambdas. Each
 * sets the component as the tween's target, which is what lets it be found and stopped through
 * that component.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

Tween UITweens::ToColor(Graphic& graphic, Color end, float seconds)
{
    // The lambdas run after this call has returned, so they hold the component's address by value.
    Graphic* target = &graphic;
    return Tweens::To<Color>(
        [target] { return target->color; }, [target](Color c) { target->color = c; }, end, seconds)
        .SetTarget(target);
}

Tween UITweens::Fade(Graphic& graphic, float endAlpha, float seconds)
{
    Graphic* target = &graphic;
    // Touches alpha alone, so red, green and blue can be changed elsewhere during the fade,
    // whereas ToColor writes all four.
    return Tweens::Float(
        [target] { return target->color.a; }, [target](float a) { target->color.a = a; }, endAlpha, seconds)
        .SetTarget(target);
}

Tween UITweens::Fade(CanvasGroup& group, float endAlpha, float seconds)
{
    CanvasGroup* target = &group;
    return Tweens::Float(
        [target] { return target->alpha; }, [target](float a) { target->alpha = a; }, endAlpha, seconds)
        .SetTarget(target);
}

Tween UITweens::FillAmount(Image& image, float end, float seconds)
{
    Image* target = &image;
    return Tweens::Float(
        [target] { return target->fillAmount; }, [target](float v) { target->fillAmount = v; }, end, seconds)
        .SetTarget(target);
}

} // namespace engine
