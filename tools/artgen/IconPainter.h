/*
 * Declares a painter whose drawing methods return finished canvases and whose PaintAll sends them
 * to the asset writer.
 */
#pragma once

#include "Canvas.h"

namespace artgen {

// Forward declarations are enough, because the class holds only references to these types.
class AssetWriter;
class TextRenderer;

// Draws the reward icons, the table's tool icons, shop marks, buttons and panel frames.
class IconPainter {
public:
    IconPainter(TextRenderer& text, AssetWriter& writer);
    void PaintAll();

    [[nodiscard]] Canvas Coin();
    [[nodiscard]] Canvas CashNote();
    [[nodiscard]] Canvas GiftCardToken();
    [[nodiscard]] Canvas Key();
    [[nodiscard]] Canvas Bulb();
    [[nodiscard]] Canvas Undo();
    [[nodiscard]] Canvas Wand();
    [[nodiscard]] Canvas Gear();
    [[nodiscard]] Canvas Cart();
    [[nodiscard]] Canvas Lock();
    [[nodiscard]] Canvas Video();
    [[nodiscard]] Canvas Close();
    [[nodiscard]] Canvas Halo();
    [[nodiscard]] static Canvas Button(Rgba top, Rgba bottom, int width, int height);
    [[nodiscard]] static Canvas Panel(bool header);

private:
    // Both objects belong to the caller and must outlive the painter.
    TextRenderer& text;
    AssetWriter& writer;
};

} // namespace artgen
