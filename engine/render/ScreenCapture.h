#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The current frame as a 24-bit picture, for sharing a moment of the game.
class ScreenCapture {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgb; // rows top to bottom
    };

    // Draws what the screen shows now offscreen; empty when the engine has no render system.
    [[nodiscard]] static std::optional<Picture> Capture();
    // A PNG file's bytes, carrying the message as its description.
    [[nodiscard]] static std::vector<uint8_t> EncodePng(const Picture& picture, std::string_view message);
    // Writes a file that does not exist yet, never through a symbolic link and never over an
    // existing file; false with the reason otherwise.
    static bool WriteNewFile(
        const std::filesystem::path& file, const std::vector<uint8_t>& bytes, std::string& error);
};

} // namespace engine
