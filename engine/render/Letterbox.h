#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where the reference canvas sits in a window of another shape: scaled to fit whole and centred,
// with bars on the two sides (or above and below) that show nothing and take no clicks.
struct Letterbox {
    float scale = 1;
    Vec2 offset; // window pixels of the canvas's top-left corner
    Vec2 size; // window pixels the canvas covers

    [[nodiscard]] static Letterbox Fit(int windowWidth, int windowHeight);
    [[nodiscard]] Vec2 ToReference(Vec2 windowPoint) const;
    [[nodiscard]] Vec2 ToWindow(Vec2 referencePoint) const;
    // False for points in the bars.
    [[nodiscard]] bool Contains(Vec2 windowPoint) const;
    [[nodiscard]] static Vec2 ClampToCanvas(Vec2 referencePoint);
};

} // namespace engine
