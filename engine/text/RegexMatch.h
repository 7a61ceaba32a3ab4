#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One capture of a match; a group that took no part in the match has matched == false.
struct RegexGroup {
    size_t position = std::string_view::npos;
    size_t length = 0;
    std::string text;
    bool matched = false;
};

// A match of a Regex in a text: the whole match is group 0. It owns copies of its texts, so it
// stays valid after the searched text is gone.
class RegexMatch {
public:
    using GroupNames = std::vector<std::pair<std::string, size_t>>;

    RegexMatch() = default;
    RegexMatch(std::vector<RegexGroup> groups, std::shared_ptr<const GroupNames> names);

    [[nodiscard]] size_t Position() const { return Group(0).position; }
    [[nodiscard]] size_t Length() const { return Group(0).length; }
    [[nodiscard]] size_t End() const { return Position() + Length(); }
    [[nodiscard]] const std::string& Text() const { return Group(0).text; }

    // Groups including the whole match; an index or name the pattern lacks gives an unmatched group.
    [[nodiscard]] size_t GroupCount() const { return groups.size(); }
    [[nodiscard]] const RegexGroup& Group(size_t index) const;
    [[nodiscard]] const RegexGroup& Group(std::string_view name) const;
    [[nodiscard]] bool HasGroup(std::string_view name) const;

private:
    std::vector<RegexGroup> groups;
    std::shared_ptr<const GroupNames> names;
};

} // namespace engine
