#pragma once

#include "Canvas.h"

#include <numbers>
#include <vector>

namespace artgen {

// The small drawings several painters share.

// A 128-pixel round badge of that colour with a drop shadow, so a tool icon reads as a button on any
// theme.
[[nodiscard]] Canvas Badge(Rgba colour);

// The corners of a star with that many points, the first one at the rotation (radians, y down; up by
// default).
[[nodiscard]] std::vector<Point> StarPoints(
    Point centre, float outer, float inner, int points = 5, float rotation = -std::numbers::pi_v<float> / 2);

// Twelve rays and a soft glow rising from the mouth of an opened box.
void LightBurst(Canvas& canvas, Point origin, float rayHalfAngle, float rayAlpha, float glowRadius);

} // namespace artgen
