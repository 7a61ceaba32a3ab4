#pragma once

#include "Canvas.h"

namespace artgen {

class AssetWriter;
class TextRenderer;

// Draws the pictures of the task, cash-out and balloon panels: the daily trophy, the calendar of
// counted days, the guide's speech bubble, a row of the cash-out record and the balloon.
class TaskPainter {
public:
    TaskPainter(TextRenderer& text, AssetWriter& writer);
    void PaintAll();

    [[nodiscard]] Canvas Trophy();
    [[nodiscard]] Canvas Calendar();
    [[nodiscard]] Canvas Bubble();
    [[nodiscard]] Canvas RecordRow();
    [[nodiscard]] Canvas Balloon();

private:
    TextRenderer& text;
    AssetWriter& writer;
};

} // namespace artgen
