/*
 * Lays one of three patterns over a whole table canvas, picked by number; any other number leaves
 * the canvas as it was. Each pattern takes its extent from the canvas size but keeps fixed
 * spacing, so a larger table shows more repeats rather than larger ones. The strokes are faint and
 * go on top of what is there, so the cloth has to be painted first.
 */
#include "ThemePatterns.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

namespace {

// A dashed inset border, like the stitching round a card table's felt.
void Stitching(Canvas& table)
{
    const float inset = 34;
    const float w = static_cast<float>(table.Width());
    const float h = static_cast<float>(table.Height());
    const Rgba thread = Rgba::Hex(0xe8f5d0, 0.16f);
    table.StrokeRoundRect(inset, inset, w - inset, h - inset, 40, 4, thread);
    // Dashes of 18 repeat every 36, so gaps and dashes are equally long. They start 60 in from the
    // border's ends to stay clear of the rounded corners.
    for (float x = inset + 60; x < w - inset - 60; x += 36)
        table.Line({ x, inset + 16 }, { x + 18, inset + 16 }, 3, thread);
    for (float x = inset + 60; x < w - inset - 60; x += 36)
        table.Line({ x, h - inset - 16 }, { x + 18, h - inset - 16 }, 3, thread);
    for (float y = inset + 60; y < h - inset - 60; y += 36) {
        table.Line({ inset + 16, y }, { inset + 16, y + 18 }, 3, thread);
        table.Line({ w - inset - 16, y }, { w - inset - 16, y + 18 }, 3, thread);
    }
}

// Long soft swells crossing the table, drawn column by column so the line keeps one strength.
void Waves(Canvas& table)
{
    const int w = table.Width();
    const int h = table.Height();
    const Rgba crest = Rgba::Hex(0x9fd4ff);
    // The last swell may be based below the bottom edge, since its crest can still rise 26 pixels
    // into view.
    for (int base = 80; base < h + 40; base += 150) {
        for (int x = 0; x < w; ++x) {
            // One and a half sine periods span the width. The base term shifts each swell by 150 *
            // 0.013 = 1.95 radians from the one above, so neighbours do not run parallel.
            float phase
                = (static_cast<float>(x) / static_cast<float>(w)) * 2 * std::numbers::pi_v<float> * 1.5f
                + static_cast<float>(base) * 0.013f;
            float centre = static_cast<float>(base) + std::sin(phase) * 26;
            // Coverage reaches zero 3.5 pixels from the centre, so these nine rows hold the whole
            // stroke. With centre 100.5, row 100 gets full coverage and row 102 gets 1 - 2 / 3.5,
            // about 0.43.
            for (int y = static_cast<int>(centre) - 4; y <= static_cast<int>(centre) + 4; ++y) {
                if (y < 0 || y >= h)
                    continue;
                float coverage
                    = std::clamp(1 - std::abs(static_cast<float>(y) + 0.5f - centre) / 3.5f, 0.0f, 1.0f);
                table.Blend(x, y, crest, coverage * 0.12f);
            }
        }
    }
}

// A diamond lattice with a small bead where the lines cross.
void Damask(Canvas& table)
{
    const float w = static_cast<float>(table.Width());
    const float h = static_cast<float>(table.Height());
    const float step = 120;
    const Rgba line = Rgba::Hex(0xf2c6a0, 0.09f);
    // A diagonal moves h sideways on its way down, so the starts begin at -h; from 0 the lower
    // left would miss its falling lines.
    for (float start = -h; start < w + h; start += step) {
        table.Line({ start, 0 }, { start + h, h }, 3, line);
        table.Line({ start + h, 0 }, { start, h }, 3, line);
    }
    for (float y = 0; y <= h; y += step / 2) {
        // Alternate rows are shifted by half a step: the row at y = 0 starts at x = 0, the row at
        // y = 60 at x = 60.
        bool odd = static_cast<int>(y / (step / 2)) % 2 == 1;
        for (float x = odd ? step / 2 : 0; x <= w; x += step)
            table.FillCircle({ x, y }, 7, Solid(Rgba::Hex(0xf7d9b5, 0.16f)));
    }
}

} // namespace

void DecorateTheme(Canvas& table, int theme)
{
    switch (theme) {
    case 0:
        Stitching(table);
        break;
    case 1:
        Waves(table);
        break;
    case 2:
        Damask(table);
        break;
    default:
        break;
    }
}

} // namespace artgen
