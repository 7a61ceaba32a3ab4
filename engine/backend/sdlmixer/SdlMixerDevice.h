#pragma once

#include "engine/audio/AudioDevice.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class MixerLibrary;
class MixerSession;

// Sound output through SDL_mixer. Every clip is a decoded chunk played on a mixing channel; the
// channel count grows when all are busy, so no sound is ever dropped for want of a channel.
class SdlMixerDevice final : public AudioDevice {
public:
    // None, with the reason in error, when the mixer library of that fixed name cannot be loaded or
    // SDL's audio or the mixer cannot start.
    [[nodiscard]] static std::unique_ptr<SdlMixerDevice> Open(
        const std::string& libraryName, std::string& error);
    explicit SdlMixerDevice(std::shared_ptr<MixerSession> session);
    ~SdlMixerDevice() override;

    [[nodiscard]] bool IsSilent() const override { return false; }
    [[nodiscard]] std::unique_ptr<DeviceClip> Load(
        const std::filesystem::path& file, std::string& error) override;
    [[nodiscard]] int Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetLoop(int voice, bool loop) override;
    void Pause(int voice, bool paused) override;
    [[nodiscard]] bool IsPlaying(int voice) const override;

private:
    struct Channel {
        int voice = 0;
        const AudioClip* clip = nullptr;
        bool loop = false;
    };
    // The channel now playing this voice, or -1 when the voice has ended or was replaced.
    [[nodiscard]] int ChannelOf(int voice) const;

    std::shared_ptr<MixerSession> session;
    const MixerLibrary& mixer;
    std::vector<Channel> channels;
    int nextVoice = 1;
};

} // namespace engine
