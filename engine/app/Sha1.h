#pragma once

#include <string>
#include <string_view>

namespace engine {

// The SHA-1 digest of the bytes as 40 lower-case hexadecimal digits. Used to derive stable
// identifiers, not for security.
[[nodiscard]] std::string Sha1Hex(std::string_view bytes);

} // namespace engine
