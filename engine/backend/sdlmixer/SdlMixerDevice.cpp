/*
 * Plays audio clips on SDL_mixer channels and names each playback by a voice number. Opening the
 * device starts SDL audio and the mixer, and a session shared by the device and its clips shuts
 * both down when its last holder goes. Play records which voice took which channel; the other
 * controls look that record up again, so a voice that has ended or lost its channel is quietly
 * ignored.
 */
#include "engine/backend/sdlmixer/SdlMixerDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/backend/sdlmixer/MixerLibrary.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// The open mixer. Chunks keep it alive, so a clip that outlives the audio service is still freed
// before the mixer closes.
class MixerSession {
public:
    explicit MixerSession(const MixerLibrary& mixer)
        : mixer(mixer)
    {
    }
    // Undoes Open in reverse: channels are silenced, the mixer closes, then SDL's audio subsystem
    // is released.
    ~MixerSession()
    {
        mixer.haltChannel(-1);
        mixer.closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const MixerLibrary& mixer;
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
    // The body runs before the session member is released, so the chunk is freed while the mixer
    // is still open.
    ~MixerClip() override { session->mixer.freeChunk(chunk); }

    Mix_Chunk* chunk;
    std::shared_ptr<MixerSession> session;
};

// Maps 0 to 1 onto the mixer's 0 to 128, clamping first: 0.5 gives 64, and 1.7 gives 128.
int MixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

std::unique_ptr<AudioDevice> OpenPlatformAudioDevice(std::string& error)
{
    return SdlMixerDevice::Open(MixerLibrary::kSystemName, error);
}

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(const std::string& libraryName, std::string& error)
{
    const MixerLibrary* mixer = MixerLibrary::Open(libraryName, error);
    if (!mixer)
        return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (mixer->openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Must match the initial size of the device's channel table, which is indexed by mixer
    // channel.
    mixer->allocateChannels(kInitialChannels);
    return std::make_unique<SdlMixerDevice>(std::make_shared<MixerSession>(*mixer));
}

// The parameter has been moved from by the time mixer is set, so the member is read instead; this
// relies on session being declared before mixer.
SdlMixerDevice::SdlMixerDevice(std::shared_ptr<MixerSession> session)
    : session(std::move(session))
    , mixer(this->session->mixer)
    , channels(kInitialChannels)
{
}

SdlMixerDevice::~SdlMixerDevice()
{
    // Clips may keep the session open after the device is gone, so its sounds are stopped here.
    mixer.haltChannel(-1);
}

std::unique_ptr<DeviceClip> SdlMixerDevice::Load(const std::filesystem::path& file, std::string& error)
{
    // The final 1 hands the file stream to the mixer, which closes it.
    Mix_Chunk* chunk = mixer.loadWavRw(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (!chunk) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::make_unique<MixerClip>(chunk, session);
}

// Returns a voice number from 1 upwards, or 0 when nothing was started.
int SdlMixerDevice::Play(const AudioClip& clip, bool loop, float volume)
{
    const auto* samples = dynamic_cast<const MixerClip*>(clip.Samples());
    if (!samples) {
        Log::Error("Audio clip '{}' was loaded for another device", clip.Name());
        return 0;
    }
    // The first -1 takes any free channel, and the last sets no time limit; a loop count of -1
    // repeats endlessly, 0 plays once.
    int channel = mixer.playChannelTimed(-1, samples->chunk, loop ? -1 : 0, -1);
    // With all channels busy, mixer and table double together, 16 to 32 for example, and the sound
    // is tried once more.
    if (channel < 0) {
        int count = static_cast<int>(channels.size());
        mixer.allocateChannels(count * 2);
        channels.resize(static_cast<size_t>(count) * 2);
        channel = mixer.playChannelTimed(-1, samples->chunk, loop ? -1 : 0, -1);
    }
    if (channel < 0 || channel >= static_cast<int>(channels.size())) {
        Log::Error("Audio clip '{}' could not be played: {}", clip.Name(), SDL_GetError());
        return 0;
    }
    // A channel keeps the volume of its previous sound, so it is set for every new one.
    mixer.volume(channel, MixerVolume(volume));
    int voice = nextVoice++;
    // Overwriting the entry retires the voice that used this channel before.
    channels[static_cast<size_t>(channel)] = Channel { voice, &clip, loop };
    return voice;
}

int SdlMixerDevice::ChannelOf(int voice) const
{
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].voice == voice)
            return mixer.playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
    }
    return -1;
}

void SdlMixerDevice::Stop(int voice)
{
    int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    mixer.haltChannel(channel);
    channels[static_cast<size_t>(channel)] = Channel {};
}

void SdlMixerDevice::SetVolume(int voice, float volume)
{
    if (int channel = ChannelOf(voice); channel >= 0)
        mixer.volume(channel, MixerVolume(volume));
}

void SdlMixerDevice::SetLoop(int voice, bool loop)
{
    int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    Channel& c = channels[static_cast<size_t>(channel)];
    // Without this check, asking for looping twice would restart the sound.
    if (c.loop == loop)
        return;
    c.loop = loop;
    if (loop) {
        // The mixer fixes the repeat count when a chunk starts, so the sound starts over, looping.
        // Callers switch looping on right after Play, where the restart cannot be heard.
        const auto* samples = dynamic_cast<const MixerClip*>(c.clip->Samples());
        // Reusing the same channel keeps the voice number valid.
        if (samples)
            mixer.playChannelTimed(channel, samples->chunk, -1, -1);
    } else {
        // Let the pass in progress finish: halt it when the clip's length has played from here at most.
        mixer.expireChannel(channel, static_cast<int>(std::ceil(c.clip->Length() * 1000)));
    }
}

void SdlMixerDevice::Pause(int voice, bool paused)
{
    int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    if (paused)
        mixer.pause(channel);
    else
        mixer.resume(channel);
}

bool SdlMixerDevice::IsPlaying(int voice) const
{
    int channel = ChannelOf(voice);
    // The mixer counts a paused channel as playing, which lets Pause find it to resume; here it
    // has to be excluded separately.
    return channel >= 0 && !mixer.paused(channel);
}

} // namespace engine
