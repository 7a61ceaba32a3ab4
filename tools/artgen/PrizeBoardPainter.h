#pragma once

#include "Canvas.h"

namespace artgen {

class AssetWriter;
class TextRenderer;

// Draws the giveaway board and the key boxes: the ring's slot in its normal and highlighted state,
// the covered prize, the closed and opened boxes, the keys label, the stamina heart and the gift
// button of the menu bar.
class PrizeBoardPainter {
public:
    PrizeBoardPainter(TextRenderer& text, AssetWriter& writer);
    void PaintAll();

    [[nodiscard]] Canvas Slot(bool chosen);
    [[nodiscard]] Canvas CoveredPrize();
    [[nodiscard]] Canvas Box(bool opened);
    [[nodiscard]] Canvas KeysLabel();
    [[nodiscard]] Canvas Heart();
    [[nodiscard]] Canvas Gift();

private:
    TextRenderer& text;
    AssetWriter& writer;
};

} // namespace artgen
