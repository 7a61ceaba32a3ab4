/*
 * Holds an engine's sound service: a cache of loaded clips and a list of detached one-shot voices,
 * both resting on one AudioDevice. Install or Get puts the service into the engine; LoadClip fills
 * the cache, PlayClipAtPoint adds to the one-shot list, and Tick removes entries whose voice has
 * ended.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/DeferredAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <algorithm>

namespace engine {

namespace {
std::unique_ptr<AudioDevice> OpenDevice(bool silent)
{
    if (silent)
        return std::make_unique<SilentAudioDevice>();
    return std::make_unique<DeferredAudioDevice>(&OpenPlatformAudioDevice);
}
} // namespace

Audio::Audio(Options options)
    : device(OpenDevice(options.silent))
{
}

// A null device is replaced by a silent one, so the other methods use device without checking it.
Audio::Audio(std::unique_ptr<AudioDevice> device)
    : device(device ? std::move(device) : std::make_unique<SilentAudioDevice>())
{
}

Audio::~Audio()
{
    for (const OneShot& shot : oneShots)
        device->Stop(shot.voice);
    oneShots.clear();
    clips.clear();
}

Audio& Audio::Install(Engine& engine, Options options)
{
    if (Audio* existing = engine.GetSystem<Audio>())
        return *existing;
    return engine.AddSystem(std::make_unique<Audio>(options));
}

Audio& Audio::Get()
{
    Engine& engine = Engine::Current();
    if (Audio* existing = engine.GetSystem<Audio>())
        return *existing;
    Log::Warn("Sound was used before the audio service was started; it runs silent");
    return engine.AddSystem(std::make_unique<Audio>(Options { .silent = true }));
}

bool Audio::IsSilent() const
{
    return device->IsSilent();
}

// Only a successful load enters the cache, so a failed path is looked up and logged again on each
// call. The header is read before the device is asked for samples, so a missing or malformed file
// does not make a deferred device open.
std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view path)
{
    if (auto it = clips.find(path); it != clips.end())
        return it->second;
    auto file = Resources::Resolve(path, { ".wav" });
    if (!file) {
        Log::Error("Audio clip '{}' was not found under the assets folder", path);
        return nullptr;
    }
    std::string error;
    auto header = WavHeader::Read(*file, error);
    if (!header) {
        Log::Error("Audio clip '{}' is not a usable WAV file: {}", path, error);
        return nullptr;
    }
    auto samples = device->Load(*file, error);
    if (!samples) {
        Log::Error("Audio clip '{}' could not be decoded: {}", path, error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::string(path), *header, std::move(samples));
    clips.emplace(std::string(path), clip);
    return clip;
}

void Audio::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vec3 /*position*/, float volume)
{
    if (!clip)
        return;
    Audio& audio = Get();
    int voice = audio.device->Play(*clip, false, std::clamp(volume, 0.0f, 1.0f));
    // Voice 0 means nothing started, so there is no clip to keep alive.
    if (voice != 0)
        audio.oneShots.push_back({ voice, clip });
}

int Audio::OneShotsPlaying() const
{
    // Asks the device, since finished shots stay listed until the next Input phase.
    return static_cast<int>(std::count_if(oneShots.begin(), oneShots.end(),
        [this](const OneShot& shot) { return device->IsPlaying(shot.voice); }));
}

void Audio::Tick(FramePhase phase)
{
    if (phase != FramePhase::Input)
        return;
    std::erase_if(oneShots, [this](const OneShot& shot) { return !device->IsPlaying(shot.voice); });
}

} // namespace engine
