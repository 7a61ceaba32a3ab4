#pragma once

#include "Canvas.h"

#include <string>

namespace artgen {

class AssetWriter;
class TextRenderer;

// Draws the prize pictures, named by the prize type keys the economy uses ("sonytv" ... "cash").
class PrizePainter {
public:
    PrizePainter(TextRenderer& text, AssetWriter& writer);
    void PaintAll();

    [[nodiscard]] Canvas Prize(const std::string& type);

private:
    void Label(Canvas& picture, const std::string& caption);

    TextRenderer& text;
    AssetWriter& writer;
};

} // namespace artgen
