#pragma once

#include "Canvas.h"

namespace artgen {

class AssetWriter;

inline constexpr int kTableWidth = 1080;
inline constexpr int kTableHeight = 1920;

// Draws the table backgrounds (the themes of the shop) and their small shop pictures.
class TablePainter {
public:
    explicit TablePainter(AssetWriter& writer);
    void PaintAll();

    [[nodiscard]] static Canvas Table(Rgba centre, Rgba edge, uint32_t seed);

private:
    AssetWriter& writer;
};

} // namespace artgen
