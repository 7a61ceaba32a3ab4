#pragma once

#include "engine/render/KeyQueue.h"

#include <SDL.h>

#include <optional>

namespace engine {

// The raw key of an SDL key event with the modifiers held; nothing for a key repeat or a key
// that has no name.
[[nodiscard]] std::optional<RawKeyEvent> RawKeyOf(const SDL_KeyboardEvent& event);

} // namespace engine
