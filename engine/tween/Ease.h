#pragma once

namespace engine {

// The shapes a tween can follow from its start to its end value.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for a linear progress t; exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween
// always lands on its end value.
[[nodiscard]] float EaseValue(Ease ease, float t);

} // namespace engine
