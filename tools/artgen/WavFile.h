#pragma once

#include <filesystem>
#include <vector>

namespace artgen {

inline constexpr int kSampleRate = 44100;

class WavFile {
public:
    // Writes mono 16-bit PCM at kSampleRate; samples are clipped to -1..1.
    static bool Save(const std::vector<float>& samples, const std::filesystem::path& file);
};

} // namespace artgen
