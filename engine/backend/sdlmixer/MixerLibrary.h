#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The parts of SDL_mixer the sound device calls, opened with dlopen when the first sound is loaded,
// so that starting the game never waits for the mixer and its codecs to be linked.
class MixerLibrary {
public:
    static constexpr const char* kSystemName = "libSDL2_mixer-2.0.so.0";

    // The library of that name, opened once per process; none, with the reason in error, when it is
    // not installed or lacks a function. The name is always fixed in code.
    [[nodiscard]] static const MixerLibrary* Open(const std::string& name, std::string& error);

    decltype(&::Mix_OpenAudio) openAudio = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;
    decltype(&::Mix_ExpireChannel) expireChannel = nullptr;
    decltype(&::Mix_Volume) volume = nullptr;
    decltype(&::Mix_Playing) playing = nullptr;
    decltype(&::Mix_Pause) pause = nullptr;
    decltype(&::Mix_Resume) resume = nullptr;
    decltype(&::Mix_Paused) paused = nullptr;
};

} // namespace engine
