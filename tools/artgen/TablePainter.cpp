#include "TablePainter.h"

#include "AssetWriter.h"
#include "ThemePatterns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace artgen {

namespace {
// A fixed integer hash, so the grain is the same on every run and every machine.
float Grain(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffff) / 65535.0f - 0.5f;
}

// FNV-1a over a file's bytes; the game computes the same to tell these pictures from an artist's.
std::string Fingerprint(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    uint64_t hash = 14695981039346656037ull;
    for (char byte : bytes)
        hash = (hash ^ static_cast<uint8_t>(byte)) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::to_string(bytes.size()) + " " + hex;
}

struct Theme {
    Rgba centre;
    Rgba edge;
};

const Theme kThemes[] = {
    { Rgba::Hex(0x2f8a4c), Rgba::Hex(0x114628) }, // green felt
    { Rgba::Hex(0x2d6fb5), Rgba::Hex(0x102c55) }, // blue
    { Rgba::Hex(0x8e2a3e), Rgba::Hex(0x3d0d19) }, // wine red
};
} // namespace

TablePainter::TablePainter(AssetWriter& writer)
    : writer(writer)
{
}

Canvas TablePainter::Table(Rgba centre, Rgba edge, uint32_t seed)
{
    Canvas table(kTableWidth, kTableHeight);
    const float cx = kTableWidth / 2.0f;
    const float cy = kTableHeight * 0.45f;
    const float reach = std::hypot(cx, kTableHeight * 0.55f);
    for (int y = 0; y < kTableHeight; ++y) {
        for (int x = 0; x < kTableWidth; ++x) {
            float d = std::hypot(x - cx, y - cy) / reach;
            float vignette = std::clamp(d * d * 1.1f, 0.0f, 1.0f);
            Rgba c = Rgba::Mix(centre, edge, vignette);
            // Fine grain plus a softer, larger fleck reads as cloth rather than as a flat fill.
            float grain = Grain(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) * 0.035f
                + Grain(static_cast<uint32_t>(x / 3), static_cast<uint32_t>(y / 3), seed + 7) * 0.02f;
            c = { c.r + grain, c.g + grain, c.b + grain, 1 };
            table.Set(x, y, c);
        }
    }
    return table;
}

void TablePainter::PaintAll()
{
    // The game paints these same pixels itself rather than decoding the files, as long as a file
    // still has the fingerprint recorded here.
    std::string fingerprints;
    for (int i = 0; i < 3; ++i) {
        Canvas table = Table(kThemes[i].centre, kThemes[i].edge, static_cast<uint32_t>(i + 1));
        DecorateTheme(table, i);
        std::string name = std::to_string(i + 1);
        writer.Picture("Solitaire/Sprites/Table" + name, table);
        fingerprints += "Table" + name + ".png "
            + Fingerprint(writer.Root() / ("Solitaire/Sprites/Table" + name + ".png")) + "\n";
        Canvas reduced = table.Downscaled(180, 320);
        Canvas small(180, 320);
        small.FillRoundRect(0, 0, 180, 320, 12, [&reduced](float x, float y) {
            return reduced.At(std::min(179, static_cast<int>(x)), std::min(319, static_cast<int>(y)));
        });
        small.StrokeRoundRect(2, 2, 178, 318, 10, 3, Rgba::Hex(0xffffff, 0.7f));
        writer.Picture("Solitaire/Sprites/TableSmall" + name, small);
    }
    writer.Text("Solitaire/Sprites/TableCloth.txt", fingerprints);
}

} // namespace artgen
