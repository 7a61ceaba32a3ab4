#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Clips everything below it to its rectangle, on screen and for touches: a scrolling list shows and
// takes touches only inside its frame. Nested masks clip to their overlap.
class RectMask2D : public Component {
public:
    RectMask2D();

    // The rectangle's bounding box in reference-canvas pixels.
    [[nodiscard]] Rect ScreenRect() const;
};

} // namespace engine
