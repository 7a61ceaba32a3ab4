#include "engine/input/KeyNames.h"

#include <SDL.h>

namespace engine {

std::optional<std::string> CanonicalKeyName(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    // SDL answers from its built-in key table, so this works without a window or SDL_Init.
    std::string text(name);
    SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
    if (key == SDLK_UNKNOWN)
        return std::nullopt;
    std::string canonical = SDL_GetKeyName(key);
    // A name that does not lead back to the same key (a stray byte read as a character) is no key.
    if (canonical.empty() || SDL_GetKeyFromName(canonical.c_str()) != key)
        return std::nullopt;
    return canonical;
}

} // namespace engine
