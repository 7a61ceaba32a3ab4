// artgen: draws the game's pictures and synthesises its sounds into an assets folder.
//   artgen --out DIR --font DejaVuSans.ttf --bold-font DejaVuSans-Bold.ttf
// Every run writes the same bytes, so builds are reproducible and a changed file means changed art.

#include "AssetWriter.h"
#include "CardPainter.h"
#include "ControlIconPainter.h"
#include "IconPainter.h"
#include "MotionPainter.h"
#include "OfferwallPainter.h"
#include "PrizeBoardPainter.h"
#include "PrizePainter.h"
#include "RewardsPainter.h"
#include "SoundDesigner.h"
#include "TablePainter.h"
#include "TaskPainter.h"
#include "TextRenderer.h"

#include <cstdio>
#include <cstring>
#include <string>

// Exits with 2 for a bad command line, 1 when a font or a file failed, and 0 otherwise.
int main(int argc, char** argv)
{
    std::string out;
    std::string font;
    std::string boldFont;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option counts only if a value follows it, so a trailing "--out" ends up in the
        // unknown-argument branch. If an option is repeated, its last value wins.
        if (i + 1 < argc && arg == "--out")
            out = argv[++i];
        else if (i + 1 < argc && arg == "--font")
            font = argv[++i];
        else if (i + 1 < argc && arg == "--bold-font")
            boldFont = argv[++i];
        else {
            std::fprintf(stderr, "artgen: unknown argument '%s'\n", argv[i]);
            return 2;
        }
    }
    if (out.empty() || font.empty() || boldFont.empty()) {
        std::fprintf(stderr, "usage: artgen --out DIR --font REGULAR.ttf --bold-font BOLD.ttf\n");
        return 2;
    }

    artgen::TextRenderer text(font, boldFont);
    // A missing font ends the run here, before the writer exists or a painter has run.
    if (!text.Ok())
        return 1;
    artgen::AssetWriter writer(out);
    // The painters share one renderer, so a font size opened for one is reused by the next, and
    // one writer, whose Finish is asked for the result at the end.
    artgen::CardPainter(text, writer).PaintAll();
    artgen::TablePainter(writer).PaintAll();
    artgen::MotionPainter(writer).PaintAll();
    artgen::IconPainter(text, writer).PaintAll();
    artgen::ControlIconPainter(writer).PaintAll();
    artgen::PrizePainter(text, writer).PaintAll();
    artgen::RewardsPainter(text, writer).PaintAll();
    artgen::PrizeBoardPainter(text, writer).PaintAll();
    artgen::TaskPainter(text, writer).PaintAll();
    artgen::OfferwallPainter(writer).PaintAll();
    artgen::SoundDesigner(writer).ComposeAll();
    // Ok() is asked again because a painter may have needed a size that could not be opened after
    // the first check. In that case Finish is not called.
    if (!text.Ok() || !writer.Finish()) {
        std::fprintf(stderr, "artgen: some files could not be written to %s\n", out.c_str());
        return 1;
    }
    return 0;
}
