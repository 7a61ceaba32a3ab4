#pragma once

#include "engine/audio/AudioDevice.h"

#include <functional>

namespace engine {

// Opens the real sound device only when the game first uses it, so the first frame never waits for
// the mixer library or the sound server. When it cannot be opened the game runs on a silent device
// that keeps the same time, and says why once in the log.
class DeferredAudioDevice final : public AudioDevice {
public:
    using Opener = std::function<std::unique_ptr<AudioDevice>(std::string& error)>;
    explicit DeferredAudioDevice(Opener open);

    [[nodiscard]] bool IsSilent() const override { return Active().IsSilent(); }
    [[nodiscard]] std::unique_ptr<DeviceClip> Load(
        const std::filesystem::path& file, std::string& error) override;
    [[nodiscard]] int Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetLoop(int voice, bool loop) override;
    void Pause(int voice, bool paused) override;
    [[nodiscard]] bool IsPlaying(int voice) const override;
    [[nodiscard]] bool IsOpened() const { return active != nullptr; }
    void Prepare() override { (void)Active(); }

private:
    AudioDevice& Active() const;

    Opener open;
    mutable std::unique_ptr<AudioDevice> active;
};

} // namespace engine
