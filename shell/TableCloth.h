#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
struct Sprite;
}

// The three table backgrounds, painted in memory instead of decoded: their fine grain makes the
// pictures slow to decompress, while painting them is quick. The art generator writes the same
// pixels as PNG files and records a fingerprint of each; a file that no longer matches (an artist's
// own picture) is loaded as it is.
class TableCloth {
public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    static constexpr int kThemes = 3;

    // The sprite for a resource path: painted for "Solitaire/Sprites/Table1" to "Table3" while the
    // files are the generator's own, loaded from the assets folder otherwise.
    [[nodiscard]] static std::shared_ptr<engine::Sprite> Load(std::string_view resourcePath);
    // Whether Load paints the picture at that path rather than reading its file.
    [[nodiscard]] static bool PaintsFor(std::string_view resourcePath);
    // The RGBA pixels of theme 0, 1 or 2, rows top first, exactly as the art generator draws them.
    [[nodiscard]] static std::vector<uint8_t> Paint(int theme);
    // The fingerprint the generator records for a picture file's bytes.
    [[nodiscard]] static uint64_t Fingerprint(const std::vector<uint8_t>& bytes);
};
