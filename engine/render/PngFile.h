#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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

    // The PNG file's bytes; empty with error set when the picture cannot be encoded.
    [[nodiscard]] static std::vector<uint8_t> Encode(
        int width, int height, const uint8_t* rgba, std::string& error);
    // Writes a new file, never over an existing one and never through a symbolic link, so a path
    // from a command line or a script cannot replace the player's files; false with a log line and
    // error, when given, set to the reason otherwise.
    static bool Write(const std::filesystem::path& file, int width, int height, const uint8_t* rgba,
        std::string* error = nullptr);
    // Empty with a log line when the file is missing or is not a readable PNG.
    [[nodiscard]] static std::optional<Image> Read(const std::filesystem::path& file);
    // The width and height from the file's header, without decoding the pixels (rgba stays empty);
    // empty with a log line as for Read.
    [[nodiscard]] static std::optional<Image> ReadSize(const std::filesystem::path& file);
};

} // namespace engine
