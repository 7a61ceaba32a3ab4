/*
 * Turns colour text into four float channels. Text that begins with '#' goes through the
 * hexadecimal parser, other text is looked up in a fixed name table, and both routes meet in one
 * packed 0xRRGGBBAA integer that is then split into channels. A failed digit or length travels up
 * as an empty optional, so the caller's colour is written only on success.
 */
#include "engine/core/HtmlColor.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// The names the game's rich text may use, as 0xRRGGBBAA.
constexpr std::array<NamedColor, 23> kNames { {
    { "red", 0xFF0000FF },
    { "cyan", 0x00FFFFFF },
    { "blue", 0x0000FFFF },
    { "darkblue", 0x0000A0FF },
    { "lightblue", 0xADD8E6FF },
    { "purple", 0x800080FF },
    { "yellow", 0xFFFF00FF },
    { "lime", 0x00FF00FF },
    { "fuchsia", 0xFF00FFFF },
    { "white", 0xFFFFFFFF },
    { "silver", 0xC0C0C0FF },
    { "grey", 0x808080FF },
    { "gray", 0x808080FF },
    { "black", 0x000000FF },
    { "orange", 0xFFA500FF },
    { "brown", 0xA52A2AFF },
    { "maroon", 0x800000FF },
    { "green", 0x008000FF },
    { "olive", 0x808000FF },
    { "navy", 0x000080FF },
    { "teal", 0x008080FF },
    { "aqua", 0x00FFFFFF },
    { "magenta", 0xFF00FFFF },
} };

std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Only the first argument is folded to lower case, so the second must already be lower case, as
// the names in the table are. Folding covers A to Z alone; other bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i])
            return false;
    }
    return true;
}

Color FromRgba(uint32_t rgba)
{
    // Each shift moves one byte to the bottom before masking: 0xFFA500FF shifted by 16 and masked
    // gives 0xA5, which is 165 / 255, about 0.647.
    auto channel = [rgba](int shift) { return static_cast<float>((rgba >> shift) & 0xFF) / 255.0f; };
    return { channel(24), channel(16), channel(8), channel(0) };
}

std::optional<uint32_t> ParseHex(std::string_view digits)
{
    // The short form uses each digit twice: "F80" gives FF, 88, 00 and, with the opaque alpha
    // added, 0xFF8800FF.
    bool shortForm = digits.size() == 3 || digits.size() == 4;
    if (!shortForm && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    uint32_t rgba = 0;
    int channels = 0;
    for (size_t i = 0; i < digits.size(); i += shortForm ? 1 : 2) {
        auto high = HexDigit(digits[i]);
        // Reading one past i stays in range because a long form has 6 or 8 digits, an even number.
        auto low = shortForm ? high : HexDigit(digits[i + 1]);
        if (!high || !low)
            return std::nullopt;
        rgba = (rgba << 8) | static_cast<uint32_t>(*high << 4 | *low);
        ++channels;
    }
    if (channels == 3)
        rgba = (rgba << 8) | 0xFF;
    return rgba;
}

} // namespace

bool ParseHtmlColor(std::string_view text, Color& color)
{
    if (!text.empty() && text.front() == '#') {
        auto rgba = ParseHex(text.substr(1));
        if (!rgba)
            return false;
        color = FromRgba(*rgba);
        return true;
    }
    for (const auto& named : kNames) {
        if (EqualsIgnoringCase(text, named.name)) {
            color = FromRgba(named.rgba);
            return true;
        }
    }
    return false;
}

} // namespace engine
