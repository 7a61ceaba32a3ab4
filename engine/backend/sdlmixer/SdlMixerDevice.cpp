#include "engine/backend/sdlmixer/SdlMixerDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

// The open mixer. Chunks keep it alive, so a clip that outlives the audio service is still freed
// before the mixer closes.
class MixerSession {
public:
    ~MixerSession()
    {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

namespace {
constexpr int kInitialChannels = 16;

class MixerClip final : public DeviceClip {
public:
    MixerClip(Mix_Chunk* chunk, std::shared_ptr<MixerSession> session)
        : chunk(chunk)
        , session(std::move(session))
    {
    }
    ~MixerClip() override { Mix_FreeChunk(chunk); }

    Mix_Chunk* chunk;
    std::shared_ptr<MixerSession> session;
};

int MixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<AudioDevice> OpenPlatformAudioDevice(std::string& error)
{
    return SdlMixerDevice::Open(error);
}

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kInitialChannels);
    return std::make_unique<SdlMixerDevice>(std::make_shared<MixerSession>());
}

SdlMixerDevice::SdlMixerDevice(std::shared_ptr<MixerSession> session)
    : session(std::move(session))
    , channels(kInitialChannels)
{
}

SdlMixerDevice::~SdlMixerDevice()
{
    Mix_HaltChannel(-1);
}

std::unique_ptr<DeviceClip> SdlMixerDevice::Load(const std::filesystem::path& file, std::string& error)
{
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    return std::make_unique<MixerClip>(chunk, session);
}

int SdlMixerDevice::Play(const AudioClip& clip, bool loop, float volume)
{
    const auto* samples = dynamic_cast<const MixerClip*>(clip.Samples());
    if (!samples) {
        Log::Error("Audio clip '{}' was loaded for another device", clip.Name());
        return 0;
    }
    int channel = Mix_PlayChannel(-1, samples->chunk, loop ? -1 : 0);
    if (channel < 0) {
        int count = static_cast<int>(channels.size());
        Mix_AllocateChannels(count * 2);
        channels.resize(static_cast<size_t>(count) * 2);
        channel = Mix_PlayChannel(-1, samples->chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(channels.size())) {
        Log::Error("Audio clip '{}' could not be played: {}", clip.Name(), Mix_GetError());
        return 0;
    }
    Mix_Volume(channel, MixerVolume(volume));
    int voice = nextVoice++;
    channels[static_cast<size_t>(channel)] = Channel { voice, &clip, loop };
    return voice;
}

int SdlMixerDevice::ChannelOf(int voice) const
{
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].voice == voice)
            return Mix_Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
    }
    return -1;
}

void SdlMixerDevice::Stop(int voice)
{
    int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    channels[static_cast<size_t>(channel)] = Channel {};
}

void SdlMixerDevice::SetVolume(int voice, float volume)
{
    if (int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

void SdlMixerDevice::SetLoop(int voice, bool loop)
{
    int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    Channel& c = channels[static_cast<size_t>(channel)];
    if (c.loop == loop)
        return;
    c.loop = loop;
    if (loop) {
        // The mixer fixes the repeat count when a chunk starts, so the sound starts over, looping.
        // Callers switch looping on right after Play, where the restart cannot be heard.
        const auto* samples = dynamic_cast<const MixerClip*>(c.clip->Samples());
        if (samples)
            Mix_PlayChannel(channel, samples->chunk, -1);
    } else {
        // Let the pass in progress finish: halt it when the clip's length has played from here at most.
        Mix_ExpireChannel(channel, static_cast<int>(std::ceil(c.clip->Length() * 1000)));
    }
}

void SdlMixerDevice::Pause(int voice, bool paused)
{
    int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

bool SdlMixerDevice::IsPlaying(int voice) const
{
    int channel = ChannelOf(voice);
    return channel >= 0 && !Mix_Paused(channel);
}

} // namespace engine
