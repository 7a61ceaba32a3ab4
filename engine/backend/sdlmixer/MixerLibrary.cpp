#include "engine/backend/sdlmixer/MixerLibrary.h"

#include <dlfcn.h>
#include <map>
#include <memory>

namespace engine {

namespace {

template <typename Function>
bool Bind(void* handle, const char* symbol, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(dlsym(handle, symbol));
    if (!function)
        error = std::string("it has no ") + symbol;
    return function != nullptr;
}

std::unique_ptr<MixerLibrary> Load(const std::string& name, std::string& error)
{
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = name + " cannot be loaded: " + (why ? why : "unknown error");
        return nullptr;
    }
    auto mixer = std::make_unique<MixerLibrary>();
    bool bound = Bind(handle, "Mix_OpenAudio", mixer->openAudio, error)
        && Bind(handle, "Mix_CloseAudio", mixer->closeAudio, error)
        && Bind(handle, "Mix_AllocateChannels", mixer->allocateChannels, error)
        && Bind(handle, "Mix_LoadWAV_RW", mixer->loadWavRw, error)
        && Bind(handle, "Mix_FreeChunk", mixer->freeChunk, error)
        && Bind(handle, "Mix_PlayChannelTimed", mixer->playChannelTimed, error)
        && Bind(handle, "Mix_HaltChannel", mixer->haltChannel, error)
        && Bind(handle, "Mix_ExpireChannel", mixer->expireChannel, error)
        && Bind(handle, "Mix_Volume", mixer->volume, error)
        && Bind(handle, "Mix_Playing", mixer->playing, error)
        && Bind(handle, "Mix_Pause", mixer->pause, error) && Bind(handle, "Mix_Resume", mixer->resume, error)
        && Bind(handle, "Mix_Paused", mixer->paused, error);
    if (!bound) {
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
    static std::map<std::string, std::unique_ptr<MixerLibrary>> opened;
    if (auto it = opened.find(name); it != opened.end())
        return it->second.get();
    auto mixer = Load(name, error);
    if (!mixer)
        return nullptr;
    return opened.emplace(name, std::move(mixer)).first->second.get();
}

} // namespace engine
