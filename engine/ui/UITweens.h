#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;

// Colour and alpha tweens of UI pieces on the generic value tween. Each targets the component it
// changes, so Tweens::Kill(&image) stops it and it stops by itself when the component is destroyed.
class UITweens {
public:
    static Tween ToColor(Graphic& graphic, Color end, float seconds);
    static Tween Fade(Graphic& graphic, float endAlpha, float seconds);
    static Tween Fade(CanvasGroup& group, float endAlpha, float seconds);
    static Tween FillAmount(Image& image, float end, float seconds);
};

} // namespace engine
