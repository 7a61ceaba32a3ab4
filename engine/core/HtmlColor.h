#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace engine {

// Reads an HTML colour: "#" with 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB, RRGGBBAA;
// a missing alpha is opaque) or one of the common colour names, in any letter case. False, with
// the colour left as it was, for anything else.
[[nodiscard]] bool ParseHtmlColor(std::string_view text, Color& color);

} // namespace engine
