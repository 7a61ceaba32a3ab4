#include "engine/backend/sdl/SdlKeyEvents.h"

#include "engine/input/KeyNames.h"

#include <SDL.h>

namespace engine {

namespace {

// The bits of KeyModifier, written out here so the render layer needs nothing of the input layer.
constexpr unsigned kShift = 1;
constexpr unsigned kCtrl = 2;
constexpr unsigned kAlt = 4;
constexpr unsigned kGui = 8;

} // namespace

std::optional<RawKeyEvent> RawKeyOf(uint32_t type, int32_t keycode, uint16_t mod, bool repeat)
{
    // A held key repeats its down event; the keyboard sees one press per press.
    if (repeat)
        return std::nullopt;
    auto key = CanonicalKeyName(SDL_GetKeyName(keycode));
    if (!key)
        return std::nullopt;
    RawKeyEvent raw;
    raw.down = type == SDL_KEYDOWN;
    raw.key = std::move(*key);
    raw.modifiers = ((mod & KMOD_SHIFT) ? kShift : 0) | ((mod & KMOD_CTRL) ? kCtrl : 0)
        | ((mod & KMOD_ALT) ? kAlt : 0) | ((mod & KMOD_GUI) ? kGui : 0);
    return raw;
}

} // namespace engine
