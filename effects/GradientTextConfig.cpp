/*
 * Turns the parameter text of one gradient tag into colours, shadow settings and a vertex range.
 * Parameters are cut at blanks and then at the equals sign, and each known key fills its field, a
 * later duplicate replacing an earlier one.
 */
#include "effects/GradientTextConfig.h"

#include "engine/core/HtmlColor.h"

#include <climits>

#include <charconv>
#include <vector>

namespace {

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    size_t begin = text.find_first_not_of(kSpace);
    if (begin == std::string_view::npos)
        return {};
    size_t end = text.find_last_not_of(kSpace);
    return text.substr(begin, end - begin + 1);
}

// Empty pieces are kept: "a,,b" gives three parts and empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (true) {
        size_t at = text.find(separator, begin);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(begin));
            return parts;
        }
        parts.push_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
}

// A colour that does not parse paints opaque black.
engine::Color ColorOrBlack(std::string_view value)
{
    engine::Color color { 0, 0, 0, 1 };
    if (!engine::ParseHtmlColor(value, color))
        return { 0, 0, 0, 1 };
    return color;
}

// A whole number with an optional sign and surrounding blanks; anything else, or a number past the
// 32-bit range, counts 0.
int IntegerOrZero(std::string_view value)
{
    value = Trim(value);
    // from_chars accepts a minus sign but not a plus.
    if (!value.empty() && value.front() == '+')
        value.remove_prefix(1);
    int number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The end check rejects trailing text, so "3px" gives 0, not 3.
    if (error != std::errc {} || end != value.data() + value.size())
        return 0;
    return number;
}

} // namespace

GradientConfig GradientConfig::Parse(std::string_view parameters, int offset, int length)
{
    GradientConfig config;
    // Four vertices per unit: offset 2 and length 3 give 8 to 20, the end excluded.
    config.startIndex = offset * 4;
    config.endIndex = (offset + length) * 4;
    for (std::string_view parameter : Split(Trim(parameters), ' ')) {
        std::vector<std::string_view> pair = Split(parameter, '=');
        // This also drops the empty pieces left by doubled spaces.
        if (pair.size() != 2)
            continue;
        std::string_view key = pair[0];
        std::string_view value = pair[1];
        if (key == "top") {
            config.topColor = ColorOrBlack(value);
        } else if (key == "bottom") {
            config.bottomColor = ColorOrBlack(value);
        } else if (key == "effect") {
            config.effectColor = ColorOrBlack(value);
            config.shadow = true;
        } else if (key == "distance") {
            // The value ends at the first space, so "distance=1, -1" reads as "1," and gives 1 and
            // 0.
            std::vector<std::string_view> parts = Split(value, ',');
            if (parts.size() == 2)
                config.distance = { static_cast<float>(IntegerOrZero(parts[0])),
                    static_cast<float>(IntegerOrZero(parts[1])) };
        }
    }
    return config;
}
