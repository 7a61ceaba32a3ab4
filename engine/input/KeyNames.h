#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The platform's canonical name of a key ("space" and "SPACE" give "Space", "h" gives "H"); nothing
// for a name no key has. Modifiers are not keys here: KeyChord parses them.
[[nodiscard]] std::optional<std::string> CanonicalKeyName(std::string_view name);

} // namespace engine
