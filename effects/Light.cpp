#include "effects/Light.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void Light::OnEnable()
{
    // Never stopped: a light shown again runs a second tween beside the first, as it always has.
    engine::Tweens::Rotate(transform(), { 0, 0, 360 }, kSeconds, engine::RotateMode::Fast)
        .SetLoops(-1, engine::LoopType::Restart);
}
