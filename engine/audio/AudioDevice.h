#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Sample data a device has loaded for one clip.
class DeviceClip {
public:
    virtual ~DeviceClip() = default;
};

// Where sounds go: a sound card through the platform's mixer, or nowhere (silent). Voices are
// numbered from 1; 0 means nothing is playing.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    [[nodiscard]] virtual bool IsSilent() const = 0;
    // The device's copy of the clip's samples; none when the file cannot be decoded.
    [[nodiscard]] virtual std::unique_ptr<DeviceClip> Load(
        const std::filesystem::path& file, std::string& error)
        = 0;
    [[nodiscard]] virtual int Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    virtual void Pause(int voice, bool paused) = 0;
    // A paused or finished voice is not playing.
    [[nodiscard]] virtual bool IsPlaying(int voice) const = 0;
    // Does now the slow setting up a device would otherwise do on its first use.
    virtual void Prepare() { }
};

// Opens the platform's sound output (SDL_mixer); none, with the reason in error, when no device opens.
[[nodiscard]] std::unique_ptr<AudioDevice> OpenPlatformAudioDevice(std::string& error);

} // namespace engine
