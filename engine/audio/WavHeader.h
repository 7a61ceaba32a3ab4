#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What the game needs to know about a WAV file without a sound device: its format and length.
struct WavHeader {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    uint64_t frames = 0;

    [[nodiscard]] double Seconds() const
    {
        return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0;
    }

    // Reads the RIFF chunks of a PCM or float WAV file; on failure returns none and says why in error.
    [[nodiscard]] static std::optional<WavHeader> Read(const std::filesystem::path& file, std::string& error);
};

} // namespace engine
