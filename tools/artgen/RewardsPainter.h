#pragma once

#include "Canvas.h"

namespace artgen {

class AssetWriter;
class TextRenderer;

// Draws the reward chain's pictures: the lucky wheel of twelve segments with its pointer and the
// empty segment's mark, the multiplier reel's x1 to x5 tiles, the new-best badge and the notice
// banner.
class RewardsPainter {
public:
    RewardsPainter(TextRenderer& text, AssetWriter& writer);
    void PaintAll();

    // Segment i is the wedge centred 30 * i degrees clockwise from the top.
    [[nodiscard]] Canvas Wheel();
    [[nodiscard]] Canvas Pointer();
    [[nodiscard]] Canvas EmptyMark();
    [[nodiscard]] Canvas ReelTile(int multiplier);
    [[nodiscard]] Canvas NewBest();
    [[nodiscard]] Canvas Banner();

private:
    TextRenderer& text;
    AssetWriter& writer;
};

} // namespace artgen
