/*
 * Looks up a match's groups by number or by name, the name being resolved to a number first. A
 * miss gives a shared unmatched group, so callers always get a valid reference.
 */
#include "engine/text/RegexMatch.h"

#include <algorithm>

namespace engine {

namespace {
const RegexGroup kUnmatched;
}

RegexMatch::RegexMatch(std::vector<RegexGroup> groups, std::shared_ptr<const GroupNames> names)
    : groups(std::move(groups))
    , names(std::move(names))
{
}

const RegexGroup& RegexMatch::Group(size_t index) const
{
    return index < groups.size() ? groups[index] : kUnmatched;
}

const RegexGroup& RegexMatch::Group(std::string_view name) const
{
    if (!names)
        return kUnmatched;
    auto found
        = std::find_if(names->begin(), names->end(), [&](const auto& entry) { return entry.first == name; });
    return found == names->end() ? kUnmatched : Group(found->second);
}

bool RegexMatch::HasGroup(std::string_view name) const
{
    // Tells whether the name is listed, not whether its group took part in the match.
    return names
        && std::any_of(names->begin(), names->end(), [&](const auto& entry) { return entry.first == name; });
}

} // namespace engine
