#pragma once

#include "engine/audio/AudioDevice.h"

#include <unordered_map>

namespace engine {

// Plays nothing but keeps time like a real device: a voice plays for its clip's length of game time,
// so the game behaves the same with and without a sound card.
class SilentAudioDevice final : public AudioDevice {
public:
    [[nodiscard]] bool IsSilent() const override { return true; }
    [[nodiscard]] std::unique_ptr<DeviceClip> Load(
        const std::filesystem::path& file, std::string& error) override;
    [[nodiscard]] int Play(const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetLoop(int voice, bool loop) override;
    void Pause(int voice, bool paused) override;
    [[nodiscard]] bool IsPlaying(int voice) const override;
    // Voices playing above zero volume: what a player would hear, had the device a sound card.
    [[nodiscard]] int AudibleVoices() const;

private:
    struct Voice {
        double length = 0;
        bool loop = false;
        double start = 0; // game time the current pass started, shifted by pauses
        double pausedAt = -1; // game time of the pause, or -1
        float volume = 1;
    };
    [[nodiscard]] static double Now();

    std::unordered_map<int, Voice> voices;
    int nextVoice = 1;
};

} // namespace engine
