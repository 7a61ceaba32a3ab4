/*
 * Forwards playback calls to a device that is opened by the first call needing it. Active does the
 * opening and keeps the result, so that first call, even a query such as IsPlaying, bears the
 * delay unless Prepare ran earlier.
 */
#include "engine/audio/DeferredAudioDevice.h"

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

DeferredAudioDevice::DeferredAudioDevice(Opener open)
    : open(std::move(open))
{
}

AudioDevice& DeferredAudioDevice::Active() const
{
    if (!active) {
        std::string error;
        active = open ? open(error) : nullptr;
        // The silent device is stored as the active one, so a failed opening is neither retried
        // nor logged again. An empty opener also ends here, with no reason in error.
        if (!active) {
            Log::Warn("No sound device could be opened ({}); the game runs silent", error);
            active = std::make_unique<SilentAudioDevice>();
        }
    }
    return *active;
}

std::unique_ptr<DeviceClip> DeferredAudioDevice::Load(const std::filesystem::path& file, std::string& error)
{
    return Active().Load(file, error);
}

int DeferredAudioDevice::Play(const AudioClip& clip, bool loop, float volume)
{
    return Active().Play(clip, loop, volume);
}

void DeferredAudioDevice::Stop(int voice)
{
    Active().Stop(voice);
}

void DeferredAudioDevice::SetVolume(int voice, float volume)
{
    Active().SetVolume(voice, volume);
}

void DeferredAudioDevice::SetLoop(int voice, bool loop)
{
    Active().SetLoop(voice, loop);
}

void DeferredAudioDevice::Pause(int voice, bool paused)
{
    Active().Pause(voice, paused);
}

bool DeferredAudioDevice::IsPlaying(int voice) const
{
    return Active().IsPlaying(voice);
}

} // namespace engine
