#pragma once

#include "Canvas.h"

#include <filesystem>

namespace artgen {

class PngFile {
public:
    // Writes the canvas as 8-bit RGBA (RGB when it is opaque); false with a message on standard error when it
    // cannot.
    static bool Save(const Canvas& canvas, const std::filesystem::path& file);
};

} // namespace artgen
