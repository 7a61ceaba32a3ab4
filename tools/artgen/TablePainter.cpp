#include "TablePainter.h"

#include "AssetWriter.h"
#include "paint/ClothPainter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace artgen {

namespace {
// The size and fingerprint of a written picture, as the game reads them to tell these pictures from
// an artist's.
std::string Fingerprint(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    uint64_t hash = cloth::Fingerprint(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::to_string(bytes.size()) + " " + hex;
}
} // namespace

TablePainter::TablePainter(AssetWriter& writer)
    : writer(writer)
{
}

Canvas TablePainter::Table(int theme)
{
    Canvas table(cloth::kWidth, cloth::kHeight);
    cloth::PaintRows(theme, [&table](int y, const std::vector<Rgba>& row) {
        for (int x = 0; x < cloth::kWidth; ++x)
            table.Set(x, y, row[static_cast<size_t>(x)]);
    });
    return table;
}

void TablePainter::PaintAll()
{
    // The game paints these same pixels itself rather than decoding the files, as long as a file
    // still has the fingerprint recorded here.
    std::string fingerprints;
    for (int i = 0; i < cloth::kThemes; ++i) {
        Canvas table = Table(i);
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
