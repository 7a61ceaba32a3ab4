#pragma once

#include "Canvas.h"

namespace artgen {

class AssetWriter;

// Draws what cards in motion show: the soft shadow under a lifted card and the glow over the pile a
// dragged card may be dropped on. Both are card-sized with a margin for their soft edges.
class MotionPainter {
public:
    static constexpr int kMargin = 16;

    explicit MotionPainter(AssetWriter& writer);
    void PaintAll();

    [[nodiscard]] static Canvas Shadow();
    [[nodiscard]] static Canvas Glow();

private:
    AssetWriter& writer;
};

} // namespace artgen
