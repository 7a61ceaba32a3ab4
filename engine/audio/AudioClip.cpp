/*
 * Holds one clip's data and sends loads by path to the current audio service.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

AudioClip::AudioClip(std::string name, WavHeader header, std::unique_ptr<DeviceClip> samples)
    : name(std::move(name))
    , header(header)
    , samples(std::move(samples))
{
}

// Defined here because deleting the samples needs the full DeviceClip type, which the header only
// declares.
AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path)
{
    return Audio::Get().LoadClip(path);
}

} // namespace engine
