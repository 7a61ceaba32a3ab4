/*
 * Runs a table of colour texts through ParseHtmlColor and compares both the returned flag and the
 * colour it writes. A row without an expected colour is a text that must be refused, and then the
 * caller's colour has to stay as it was.
 */
#include "engine/core/HtmlColor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using engine::Color;

struct ColorCase {
    std::string_view text;
    std::optional<Color> expected;
};

// Scales a channel from 0..255 to 0..1, so Byte(128) is about 0.502.
constexpr float Byte(int value)
{
    return static_cast<float>(value) / 255.0f;
}

TEST(HtmlColorTest, HtmlColor_ReadsHexFormsAndNamesAndRejectsTheRest)
{
    // Short forms repeat each digit: the final 8 of "#0f08" becomes 0x88, or 136 of 255, as alpha.
    // Forms without alpha expect 1.
    const ColorCase cases[] = {
        { "#F00", Color { 1, 0, 0, 1 } },
        { "#0f08", Color { 0, 1, 0, Byte(0x88) } },
        { "#00FF00", Color { 0, 1, 0, 1 } },
        { "#12345678", Color { Byte(0x12), Byte(0x34), Byte(0x56), Byte(0x78) } },
        { "#FFFF00FF", Color { 1, 1, 0, 1 } },
        { "#abcdef", Color { Byte(0xAB), Byte(0xCD), Byte(0xEF), 1 } },
        { "red", Color { 1, 0, 0, 1 } },
        { "Magenta", Color { 1, 0, 1, 1 } },
        { "GREY", Color { Byte(128), Byte(128), Byte(128), 1 } },
        { "gray", Color { Byte(128), Byte(128), Byte(128), 1 } },
        { "green", Color { 0, Byte(128), 0, 1 } },
        { "lime", Color { 0, 1, 0, 1 } },
        { "orange", Color { 1, Byte(165), 0, 1 } },
        { "lightblue", Color { Byte(173), Byte(216), Byte(230), 1 } },
        { "black", Color { 0, 0, 0, 1 } },
        { "", std::nullopt },
        { "#", std::nullopt },
        { "#12", std::nullopt },
        { "#12345", std::nullopt },
        { "#1234567", std::nullopt },
        { "#123456789", std::nullopt },
        { "#GG0", std::nullopt },
        { "#00FF0Z", std::nullopt },
        { "FF0000", std::nullopt },
        { " red", std::nullopt },
        { "redd", std::nullopt },
        { "rgb(1,2,3)", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // These channels match no row's expected colour, so a write made during a failed parse
        // shows up.
        const Color untouched { 0.25f, 0.5f, 0.75f, 0.125f };
        Color color = untouched;
        bool parsed = engine::ParseHtmlColor(c.text, color);
        EXPECT_EQ(parsed, c.expected.has_value());
        EXPECT_EQ(color, c.expected.value_or(untouched));
    }
}

} // namespace
