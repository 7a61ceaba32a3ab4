#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// RGBA8 pictures on disk, read and written with libpng.
class PngFile {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba; // straight alpha, rows top to bottom
    };

    // False with a log line when the file cannot be written.
    static bool Write(const std::filesystem::path& file, int width, int height, const uint8_t* rgba);
    // Empty with a log line when the file is missing or is not a readable PNG.
    [[nodiscard]] static std::optional<Image> Read(const std::filesystem::path& file);
    // The width and height from the file's header, without decoding the pixels (rgba stays empty);
    // empty with a log line as for Read.
    [[nodiscard]] static std::optional<Image> ReadSize(const std::filesystem::path& file);
};

} // namespace engine
