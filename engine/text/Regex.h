#pragma once

#include "engine/text/RegexMatch.h"
#include "engine/text/Result.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A Perl-compatible regular expression over UTF-8 text, compiled once and matched many times.
// "." does not match a line break; named groups (?<name>...) and lazy quantifiers work as usual.
// Text that is not valid UTF-8 is searched too: matches simply never include the bad bytes.
class Regex {
public:
    using Evaluator = std::function<std::string(const RegexMatch&)>;

    // The error names the pattern, the offset of the fault and what is wrong there.
    [[nodiscard]] static Result<Regex> Compile(std::string_view pattern);

    // The first match starting at or after the byte offset start.
    [[nodiscard]] std::optional<RegexMatch> Match(std::string_view text, size_t start = 0) const;
    [[nodiscard]] std::vector<RegexMatch> MatchAll(std::string_view text) const;
    // Every match replaced by what the evaluator returns for it; the text between is kept.
    [[nodiscard]] std::string Replace(std::string_view text, const Evaluator& evaluator) const;

    [[nodiscard]] const std::string& Pattern() const;
    // Capture groups, not counting the whole match.
    [[nodiscard]] size_t CaptureCount() const;

private:
    struct Compiled;
    explicit Regex(std::shared_ptr<const Compiled> compiled);

    // Calls found for each successive match until it returns false.
    void ForEachMatch(
        std::string_view text, size_t start, const std::function<bool(const RegexMatch&)>& found) const;

    std::shared_ptr<const Compiled> compiled;
};

} // namespace engine
