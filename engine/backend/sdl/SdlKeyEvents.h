#pragma once

#include "engine/render/KeyQueue.h"

#include <cstdint>
#include <optional>

namespace engine {

// The raw key of an SDL key event (its type, key code, modifier state and repeat flag) with the
// modifiers held; nothing for a key repeat or a key that has no name.
[[nodiscard]] std::optional<RawKeyEvent> RawKeyOf(uint32_t type, int32_t keycode, uint16_t mod, bool repeat);

} // namespace engine
