#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class AudioDevice;

struct AudioOptions {
    bool silent = false; // headless runs and tests: no device is opened
};

// The engine's sound service. It opens the platform mixer, or runs silent when asked to (headless
// runs, tests) or when no sound device opens; silent voices still last their clip's length of game
// time, so nothing in the game can tell the difference.
class Audio final : public EngineSystem {
public:
    using Options = AudioOptions;

    explicit Audio(Options options = {});
    // Runs on the given device (tests supply their own).
    explicit Audio(std::unique_ptr<AudioDevice> device);
    ~Audio() override;

    // Adds the service to the engine, or returns the one it already has.
    static Audio& Install(Engine& engine, Options options = {});
    // The current engine's service; a silent one is installed when the game never installed one.
    [[nodiscard]] static Audio& Get();

    [[nodiscard]] bool IsSilent() const;
    [[nodiscard]] AudioDevice& Device() { return *device; }

    // The clip at a resource path (".wav" under the assets root), loaded once; none, logged, when
    // it is missing or unreadable.
    [[nodiscard]] std::shared_ptr<AudioClip> LoadClip(std::string_view path);

    // Plays a clip once, detached from any object; the game's sounds are 2D, so the point only
    // documents where the sound comes from.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vec3 position, float volume = 1);
    // One-shots started by PlayClipAtPoint that are still sounding.
    [[nodiscard]] int OneShotsPlaying() const;

    void Tick(FramePhase phase) override;

private:
    struct OneShot {
        int voice = 0;
        std::shared_ptr<AudioClip> clip; // kept alive until the voice ends
    };

    std::unique_ptr<AudioDevice> device;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::vector<OneShot> oneShots;
};

} // namespace engine
