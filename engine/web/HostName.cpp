/*
 * Checks the form of a host name by ASCII ranges alone, independent of the locale.
 */
#include "engine/web/HostName.h"

#include <algorithm>

namespace engine {

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHostName(std::string_view host)
{
    if (host.empty() || host.size() > 253)
        return false;
    size_t start = 0;
    while (start <= host.size()) {
        // With no dot left, the label runs to the end and start passes the size, ending the loop.
        // For "a." start equals the size, so the empty last label is still seen and refused.
        size_t dot = std::min(host.find('.', start), host.size());
        std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        if (!std::all_of(
                label.begin(), label.end(), [](char c) { return IsAsciiLetterOrDigit(c) || c == '-'; }))
            return false;
        start = dot + 1;
    }
    return true;
}

} // namespace engine
