#pragma once

#include "engine/audio/WavHeader.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class DeviceClip;

// A sound loaded from the assets folder by its resource path ("MG_AudioClips/MG_AC_Button").
class AudioClip {
public:
    AudioClip(std::string name, WavHeader header, std::unique_ptr<DeviceClip> samples);
    ~AudioClip();

    // Loads through the running engine's audio system, which keeps one copy of each clip.
    [[nodiscard]] static std::shared_ptr<AudioClip> Load(std::string_view path);

    [[nodiscard]] const std::string& Name() const { return name; }
    [[nodiscard]] double Length() const { return header.Seconds(); }
    [[nodiscard]] const WavHeader& Header() const { return header; }
    [[nodiscard]] const DeviceClip* Samples() const { return samples.get(); }

private:
    std::string name;
    WavHeader header;
    std::unique_ptr<DeviceClip> samples;
};

} // namespace engine
