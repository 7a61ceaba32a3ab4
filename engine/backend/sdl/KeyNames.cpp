#include "engine/input/KeyNames.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Names players write that SDL's table spells otherwise.
struct Alias {
    std::string_view name;
    std::string_view key;
};
constexpr Alias kAliases[] = { { "enter", "Return" }, { "esc", "Escape" } };

bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<std::string> CanonicalKeyName(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    for (const Alias& alias : kAliases) {
        if (SameLetters(name, alias.name))
            return std::string(alias.key);
    }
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
