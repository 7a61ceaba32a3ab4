#pragma once

#include "Canvas.h"

namespace artgen {

class AssetWriter;

// Writes the table backgrounds (the themes of the shop), painted as the game paints them, and their
// small shop pictures.
class TablePainter {
public:
    explicit TablePainter(AssetWriter& writer);
    void PaintAll();

    [[nodiscard]] static Canvas Table(int theme);

private:
    AssetWriter& writer;
};

} // namespace artgen
