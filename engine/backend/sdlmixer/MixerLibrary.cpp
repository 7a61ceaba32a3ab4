/*
 * Binds SDL_mixer at run time and hands it out as a table of function pointers. MixerLibrary::Open
 * passes Load to the shared open-once helper, and Load opens the library and looks up the
 * functions by name. The result is all or nothing: either a table with every pointer set, or null
 * with the reason in error and the handle closed again.
 */
#include "engine/backend/sdlmixer/MixerLibrary.h"

#include "engine/backend/LoadedLibrary.h"

#include <memory>

namespace engine {

namespace {

std::unique_ptr<MixerLibrary> Load(const std::string& name, std::string& error)
{
    void* handle = loaded::OpenHandle(name, error);
    if (!handle)
        return nullptr;
    auto mixer = std::make_unique<MixerLibrary>();
    // The chain stops at the first function that cannot be bound, so no later lookup touches
    // error.
    bool bound = loaded::Bind(handle, "Mix_OpenAudio", mixer->openAudio, error)
        && loaded::Bind(handle, "Mix_CloseAudio", mixer->closeAudio, error)
        && loaded::Bind(handle, "Mix_AllocateChannels", mixer->allocateChannels, error)
        && loaded::Bind(handle, "Mix_LoadWAV_RW", mixer->loadWavRw, error)
        && loaded::Bind(handle, "Mix_FreeChunk", mixer->freeChunk, error)
        && loaded::Bind(handle, "Mix_PlayChannelTimed", mixer->playChannelTimed, error)
        && loaded::Bind(handle, "Mix_HaltChannel", mixer->haltChannel, error)
        && loaded::Bind(handle, "Mix_ExpireChannel", mixer->expireChannel, error)
        && loaded::Bind(handle, "Mix_Volume", mixer->volume, error)
        && loaded::Bind(handle, "Mix_Playing", mixer->playing, error)
        && loaded::Bind(handle, "Mix_Pause", mixer->pause, error)
        && loaded::Bind(handle, "Mix_Resume", mixer->resume, error)
        && loaded::Bind(handle, "Mix_Paused", mixer->paused, error);
    if (!bound) {
        // The right side is built first, so the reason for the failed lookup survives in the new
        // text.
        error = name + " is not a usable SDL_mixer: " + error;
        dlclose(handle);
        return nullptr;
    }
    // The library stays loaded for the rest of the run, as chunks and channels live in it.
    return mixer;
}

} // namespace

const MixerLibrary* MixerLibrary::Open(const std::string& name, std::string& error)
{
    return loaded::OpenOnce<MixerLibrary>(name, error, Load);
}

} // namespace engine
