/*
 * Keeps one endless linear turn running while enabled; disabling kills the tween, so showing the
 * picture again does not stack a second one.
 */
#include "effects/LightImage.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void LightImage::OnEnable()
{
    myTweener = engine::Tweens::LocalRotate(
        transform(), { 0, 0, 360 }, kTurnSeconds, engine::RotateMode::FastBeyond360)
                    .SetRelative()
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Restart);
}

void LightImage::OnDisable()
{
    myTweener.Kill();
    myTweener = {};
}
