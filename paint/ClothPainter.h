#pragma once

#include "paint/Pixels.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The three table backgrounds. The generator writes them as pictures and the game paints the same
// pixels at start instead of decoding the files, so both take them from here.
namespace artgen::cloth {

inline constexpr int kWidth = 1080;
inline constexpr int kHeight = 1920;
inline constexpr int kThemes = 3;

// Paints theme 0, 1 or 2 (the green felt with its stitching, the blue ocean with its swells, the wine
// red damask) row by row, top first, handing each finished row of kWidth pixels to take.
void PaintRows(int theme, const std::function<void(int y, const std::vector<Rgba>& row)>& take);
// The same pixels as 8-bit RGBA rows, top first, exactly as the picture files hold them.
[[nodiscard]] std::vector<uint8_t> PaintRgba8(int theme);

// The fingerprint of a picture file's bytes, which the generator records and the game checks to tell
// its pictures from an artist's.
[[nodiscard]] uint64_t Fingerprint(const uint8_t* bytes, size_t size);

} // namespace artgen::cloth
