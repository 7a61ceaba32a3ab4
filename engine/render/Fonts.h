#pragma once

#include "engine/render/RenderTypes.h"

#include <filesystem>
#include <vector>

namespace engine {

enum class FontStyle { Regular, Bold, Display };

// The game's fonts by pixel size and style. DejaVu Sans covers Latin, digits and the suit glyphs;
// Lobster is the display face of titles, with DejaVu Sans Bold for what it lacks; WenQuanYi Micro Hei
// is consulted glyph by glyph for what both lack (the Chinese texts).
class Fonts {
public:
    struct Files {
        std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        std::vector<std::filesystem::path> fallbacks { "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" };
        std::filesystem::path display = "/usr/share/fonts/opentype/lobster/lobster.otf";
    };

    // The reference stays valid until Clear(). A font file that cannot be opened is logged once and
    // gives a font whose glyphs are not found.
    [[nodiscard]] static Font& Get(int pixelSize, FontStyle style = FontStyle::Regular);
    // Applies to fonts asked for from now on; fonts already handed out keep their files.
    static void SetFiles(Files files);
    [[nodiscard]] static const Files& CurrentFiles();
    // Frees every font; references from Get() must no longer be used.
    static void Clear();
};

} // namespace engine
