#include "engine/text/Regex.h"

#include "engine/core/Log.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <fmt/format.h>

namespace engine {

struct Regex::Compiled {
    Compiled() = default;
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
    ~Compiled() { pcre2_code_free(code); }

    std::string pattern;
    pcre2_code* code = nullptr;
    size_t captureCount = 0;
    std::shared_ptr<const RegexMatch::GroupNames> names;
};

namespace {

struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

std::string ErrorText(int errorCode)
{
    PCRE2_UCHAR buffer[256] = {};
    if (pcre2_get_error_message(errorCode, buffer, sizeof buffer) < 0)
        return fmt::format("error {}", errorCode);
    return reinterpret_cast<const char*>(buffer);
}

// PCRE2 wants a non-null pointer even for an empty text.
PCRE2_SPTR Units(std::string_view text)
{
    static const char empty = '\0';
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? &empty : text.data());
}

std::shared_ptr<const RegexMatch::GroupNames> ReadGroupNames(const pcre2_code* code)
{
    uint32_t count = 0;
    uint32_t entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
    auto names = std::make_shared<RegexMatch::GroupNames>();
    // Each entry is a big-endian group number in two code units followed by the name.
    for (uint32_t i = 0; i < count; ++i) {
        PCRE2_SPTR entry = table + static_cast<size_t>(i) * entrySize;
        size_t number = (static_cast<size_t>(entry[0]) << 8) | entry[1];
        names->emplace_back(reinterpret_cast<const char*>(entry + 2), number);
    }
    return names;
}

size_t NextCharacter(std::string_view text, size_t position)
{
    ++position;
    while (position < text.size() && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80)
        ++position;
    return position;
}

} // namespace

Regex::Regex(std::shared_ptr<const Compiled> compiled)
    : compiled(std::move(compiled))
{
}

Result<Regex> Regex::Compile(std::string_view pattern)
{
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // MATCH_INVALID_UTF lets a text with stray bytes (a damaged save, a server reply) be searched
    // instead of failing every match on it.
    pcre2_code* code = pcre2_compile(Units(pattern), pattern.size(), PCRE2_UTF | PCRE2_MATCH_INVALID_UTF,
        &errorCode, &errorOffset, nullptr);
    if (!code) {
        return Result<Regex>::Failure(fmt::format("invalid regular expression \"{}\" at offset {}: {}",
            pattern, errorOffset, ErrorText(errorCode)));
    }
    // Without JIT support on the platform PCRE2 quietly keeps interpreting, so the result is ignored.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);

    auto compiled = std::make_shared<Compiled>();
    compiled->pattern = std::string(pattern);
    compiled->code = code;
    uint32_t captureCount = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captureCount);
    compiled->captureCount = captureCount;
    compiled->names = ReadGroupNames(code);
    return Result<Regex>::Success(Regex(std::move(compiled)));
}

const std::string& Regex::Pattern() const
{
    return compiled->pattern;
}

size_t Regex::CaptureCount() const
{
    return compiled->captureCount;
}

std::optional<RegexMatch> Regex::Match(std::string_view text, size_t start) const
{
    std::optional<RegexMatch> first;
    ForEachMatch(text, start, [&](const RegexMatch& match) {
        first = match;
        return false;
    });
    return first;
}

std::vector<RegexMatch> Regex::MatchAll(std::string_view text) const
{
    std::vector<RegexMatch> matches;
    ForEachMatch(text, 0, [&](const RegexMatch& match) {
        matches.push_back(match);
        return true;
    });
    return matches;
}

std::string Regex::Replace(std::string_view text, const Evaluator& evaluator) const
{
    std::string result;
    size_t copied = 0;
    ForEachMatch(text, 0, [&](const RegexMatch& match) {
        result.append(text.substr(copied, match.Position() - copied));
        result += evaluator(match);
        copied = match.End();
        return true;
    });
    result.append(text.substr(copied));
    return result;
}

void Regex::ForEachMatch(
    std::string_view text, size_t start, const std::function<bool(const RegexMatch&)>& found) const
{
    MatchData data(pcre2_match_data_create_from_pattern(compiled->code, nullptr));
    if (!data) {
        Log::Error("Out of memory matching the regular expression \"{}\"", compiled->pattern);
        return;
    }
    uint32_t options = 0;
    while (start <= text.size()) {
        int rc = pcre2_match(compiled->code, Units(text), text.size(), start, options, data.get(), nullptr);
        if (rc == PCRE2_ERROR_NOMATCH) {
            if (options == 0)
                return;
            // Nothing but the empty match fits here, so the search moves on by one character.
            start = NextCharacter(text, start);
            options = 0;
            continue;
        }
        if (rc < 0) {
            Log::Warn("The regular expression \"{}\" gave up on a text of {} bytes: {}", compiled->pattern,
                text.size(), ErrorText(rc));
            return;
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        // \K can put the reported start after the end or before the search start; such a match
        // cannot be replaced in place, so the search stops rather than loop or splice backwards.
        if (ovector[1] < ovector[0] || ovector[0] < start) {
            Log::Warn("The regular expression \"{}\" reported a match that ends before it starts",
                compiled->pattern);
            return;
        }
        std::vector<RegexGroup> groups(compiled->captureCount + 1);
        for (size_t i = 0; i < groups.size() && i < static_cast<size_t>(rc); ++i) {
            if (ovector[2 * i] == PCRE2_UNSET)
                continue;
            auto& group = groups[i];
            group.position = ovector[2 * i];
            group.length = ovector[2 * i + 1] - ovector[2 * i];
            group.text = std::string(text.substr(group.position, group.length));
            group.matched = true;
        }
        if (!found(RegexMatch(std::move(groups), compiled->names)))
            return;
        start = ovector[1];
        // After an empty match, first look for a non-empty one at the same place.
        options = ovector[0] == ovector[1] ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
    }
}

} // namespace engine
