#pragma once

#include <string_view>

namespace engine {

[[nodiscard]] bool IsAsciiLetterOrDigit(char c);
// Dot-separated labels of letters, digits and inner hyphens, as DNS names are written.
[[nodiscard]] bool IsHostName(std::string_view host);

} // namespace engine
