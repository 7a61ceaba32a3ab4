#pragma once

#include "Canvas.h"

namespace artgen {

class AssetWriter;

// Draws the offerwall's treasure chests, closed and opened, in copper, silver and gold.
class OfferwallPainter {
public:
    explicit OfferwallPainter(AssetWriter& writer);
    void PaintAll();

    struct Metal {
        const char* name;
        Rgba light;
        Rgba dark;
    };

    [[nodiscard]] static Canvas Chest(const Metal& metal, bool opened);

private:
    AssetWriter& writer;
};

} // namespace artgen
