/*
 * Lays a string out as textured quads in four passes: Decode turns UTF-8 and rich-text tags into
 * units, Measure gives each unit its advance, BreakLines groups the units into lines, and Emit
 * places the lines and writes the vertices. The passes hand their results on through the members
 * units and lines, so they must run in that order. Each unit yields one quad, drawn or not, and
 * one more closes the text, so unit k starts at vertex 4k. The preferred-size calls run the first
 * three passes on the same members.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/core/HtmlColor.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace engine {

namespace {

// One code point from UTF-8; malformed bytes read as U+FFFD one byte at a time.
char32_t DecodeOne(std::string_view text, size_t& i)
{
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int length = lead < 0x80  ? 1
        : (lead >> 5) == 0x6  ? 2
        : (lead >> 4) == 0xE  ? 3
        : (lead >> 3) == 0x1E ? 4
                              : 0;
    // Stray continuation bytes and invalid leads have length 0, and a sequence cut short by the
    // end of the text is handled alike.
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length bits from the lead byte. For E2 82 AC it is 0x7F >> 3 = 0x0F, and
    // cp goes 0x2, 0x82, 0x20AC, the euro sign.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += length;
    // i has already passed the whole sequence here, so a surrogate or a too large value gives a
    // single U+FFFD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0xFFFD;
    return cp;
}

std::optional<Color> ParseTagColor(std::string_view value)
{
    // Strips one matching pair of quotes; the size check keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    Color color;
    if (!ParseHtmlColor(value, color))
        return std::nullopt;
    return color;
}

bool IsSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Chinese and Japanese text has no spaces; a line may break before or after any of its characters.
bool IsIdeographic(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

} // namespace

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings)
{
    // The quads hold texture coordinates divided by the atlas size at layout time, so a new atlas
    // version makes the cached layout stale even when text and settings are the same.
    if (cached && text == cachedText && settings == cachedSettings
        && (!texture || texture->version == textureVersion))
        return settings.font != nullptr;
    cached = true;
    cachedText = text;
    cachedSettings = settings;

    Decode(text, settings);
    if (!settings.font) {
        // No font: still one (empty) quad per unit, so effects keep their indices.
        lines.clear();
        verts.assign((units.size() + 1) * 4, Vertex { {}, settings.color, {} });
        lineCount = 0;
        texture = nullptr;
        return false;
    }
    Measure(settings);
    BreakLines(settings, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
    Emit(settings);
    return true;
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings)
{
    Decode(text, settings);
    if (!settings.font)
        return 0;
    Measure(settings);
    // Without wrapping only newlines split the text, so the result is the width of its widest
    // paragraph.
    BreakLines(settings, false);
    float width = 0;
    for (const Line& line : lines)
        width = std::max(width, line.width);
    // units, lines and lineCount now describe this measurement, so the next Populate has to lay
    // out afresh.
    cached = false;
    return width;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings)
{
    Decode(text, settings);
    if (!settings.font)
        return 0;
    Measure(settings);
    BreakLines(settings, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
    cached = false;
    return TotalHeight(settings.lineSpacing);
}

void TextGenerator::Decode(std::string_view text, const TextGenerationSettings& settings)
{
    units.clear();
    // The bottom entry of each stack is the label's own colour or scale. Closing tags do not pop
    // it, so back() is valid throughout.
    std::vector<Color> colors { settings.color };
    std::vector<float> sizes { 1.0f };
    int bold = 0;
    int italic = 0;
    float baseSize = static_cast<float>(std::max(1, settings.fontSize));

    auto push = [&](char32_t cp, bool hidden) {
        Unit unit { cp, hidden, colors.back(), sizes.back(), 0 };
        units.push_back(unit);
        // A character above U+FFFF takes two units, as it takes two code units in UTF-16; the
        // second one gets no advance and draws nothing.
        if (cp > 0xFFFF) {
            unit.hidden = true;
            units.push_back(unit);
        }
    };

    // Tries the tag that starts at text[at]; returns its length in bytes when it is one we draw.
    auto tryTag = [&](size_t at) -> size_t {
        size_t close = text.find('>', at);
        size_t lineBreak = text.find('\n', at);
        // A tag has to close on its own line; otherwise the bracket is drawn as ordinary text.
        if (close == std::string_view::npos || (lineBreak != std::string_view::npos && lineBreak < close))
            return 0;
        std::string_view tag = text.substr(at + 1, close - at - 1);
        size_t length = close - at + 1;
        if (tag == "b") {
            ++bold;
            return length;
        }
        if (tag == "i") {
            ++italic;
            return length;
        }
        // A closing tag with nothing open is not taken as mark-up and stays visible; the other
        // closing tags follow the same rule.
        if (tag == "/b" && bold > 0) {
            --bold;
            return length;
        }
        if (tag == "/i" && italic > 0) {
            --italic;
            return length;
        }
        if (tag == "/color" && colors.size() > 1) {
            colors.pop_back();
            return length;
        }
        if (tag == "/size" && sizes.size() > 1) {
            sizes.pop_back();
            return length;
        }
        if (tag.starts_with("color=")) {
            if (auto color = ParseTagColor(tag.substr(6))) {
                colors.push_back(*color);
                return length;
            }
            return 0;
        }
        if (tag.starts_with("size=")) {
            std::string_view value = tag.substr(5);
            float pixels = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), pixels);
            // The whole value must be a number: 20 is accepted, while 20px stops at the p and the
            // tag is drawn as text. The stack holds ratios to the label's size, so 28 in a label
            // of size 14 pushes 2, whatever size tag surrounds it.
            if (error == std::errc {} && end == value.data() + value.size() && pixels > 0) {
                sizes.push_back(pixels / baseSize);
                return length;
            }
        }
        return 0;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (settings.richText && text[i] == '<') {
            if (size_t length = tryTag(i)) {
                // Tag characters keep their places in the vertex stream but draw nothing.
                size_t end = i + length;
                while (i < end)
                    push(DecodeOne(text, i), true);
                continue;
            }
        }
        push(DecodeOne(text, i), false);
    }
}

void TextGenerator::Measure(const TextGenerationSettings& settings)
{
    Font& font = *settings.font;
    // Glyph metrics are in the font's own pixel size: a size of 14 from a font of 28 scales them
    // by 0.5.
    float fontScale = font.PixelSize() > 0 ? static_cast<float>(settings.fontSize) / font.PixelSize() : 1.0f;
    float spaceAdvance = font.Glyph(' ').advance;
    for (Unit& unit : units) {
        if (unit.hidden || unit.codepoint == '\n' || unit.codepoint == '\r') {
            unit.advance = 0;
            continue;
        }
        float scale = fontScale * unit.scale;
        if (unit.codepoint == '\t') {
            // A tab is a fixed four spaces wide and does not align to tab stops.
            unit.advance = 4 * spaceAdvance * scale;
            continue;
        }
        const GlyphInfo& glyph = font.Glyph(unit.codepoint);
        unit.advance = glyph.advance * scale;
    }
}

void TextGenerator::BreakLines(const TextGenerationSettings& settings, bool wrap)
{
    lines.clear();
    float limit = settings.generationExtents.x;
    // An extent of zero or less means no limit, not one glyph per line.
    wrap = wrap && limit > 0;
    Font& font = *settings.font;
    float fontScale = font.PixelSize() > 0 ? static_cast<float>(settings.fontSize) / font.PixelSize() : 1.0f;

    // Closes the line of units from begin up to, but not including, end. Trailing spaces, line
    // ends and hidden units stay in the line so that they keep their quads, but they do not count
    // towards its width, so alignment goes by the visible text.
    auto finish = [&](size_t begin, size_t end) {
        Line line { begin, end };
        size_t visibleEnd = end;
        while (visibleEnd > begin
            && (IsSpace(units[visibleEnd - 1].codepoint) || units[visibleEnd - 1].codepoint == '\n'
                || units[visibleEnd - 1].codepoint == '\r' || units[visibleEnd - 1].hidden))
            --visibleEnd;
        float maxScale = 0;
        for (size_t k = begin; k < end; ++k) {
            if (k < visibleEnd)
                line.width += units[k].advance;
            if (!units[k].hidden)
                maxScale = std::max(maxScale, units[k].scale);
        }
        // A line without unhidden units, such as the one for empty text, gets the height of the
        // label's own size.
        if (maxScale == 0)
            maxScale = 1;
        line.height = font.LineHeight() * fontScale * maxScale;
        line.ascent = font.Ascent() * fontScale * maxScale;
        lines.push_back(line);
    };

    size_t lineStart = 0;
    size_t lastBreak = 0; // a unit a new line may start at; 0 means none on this line
    float x = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit& unit = units[i];
        if (unit.codepoint == '\n' && !unit.hidden) {
            // The newline belongs to the line it ends. A text that ends in a newline therefore
            // gets one more, empty line from the last call to finish.
            finish(lineStart, i + 1);
            lineStart = i + 1;
            lastBreak = 0;
            x = 0;
            continue;
        }
        if (IsIdeographic(unit.codepoint) && i > lineStart)
            lastBreak = i;
        // Spaces do not trigger a wrap; they may hang over the limit and finish trims them. A
        // glyph wider than the limit still gets a line, because the first unit of a line is
        // exempt.
        if (wrap && unit.advance > 0 && !IsSpace(unit.codepoint) && i > lineStart
            && x + unit.advance > limit) {
            // Breaks at the last opportunity, or inside the word when the line has none. With a
            // limit of 50 and advances of 10, "aaa bbb" overflows at i = 5 with lastBreak 4: the
            // first line takes units 0 to 3 and is 30 wide, and x restarts at 10 for the b carried
            // over.
            size_t breakAt = lastBreak > lineStart ? lastBreak : i;
            finish(lineStart, breakAt);
            lineStart = breakAt;
            lastBreak = 0;
            x = 0;
            for (size_t k = breakAt; k < i; ++k)
                x += units[k].advance;
        }
        x += unit.advance;
        if ((IsSpace(unit.codepoint) || IsIdeographic(unit.codepoint)) && !unit.hidden)
            lastBreak = i + 1;
    }
    // Runs for empty text too, so there is at least one line and the preferred height is not zero
    // lines high.
    finish(lineStart, units.size());
    lineCount = static_cast<int>(lines.size());
}

float TextGenerator::TotalHeight(float lineSpacing) const
{
    float total = 0;
    for (size_t k = 0; k < lines.size(); ++k)
        total += k + 1 < lines.size() ? lines[k].height * lineSpacing : lines[k].height;
    return total;
}

void TextGenerator::Emit(const TextGenerationSettings& settings)
{
    Font& font = *settings.font;
    float fontScale = font.PixelSize() > 0 ? static_cast<float>(settings.fontSize) / font.PixelSize() : 1.0f;
    Vec2 extents = settings.generationExtents;
    // The local origin is the pivot: a width of 100 with pivot 0.5 puts the left edge at -50.
    float left = -settings.pivot.x * extents.x;
    float bottom = -settings.pivot.y * extents.y;
    float top = bottom + extents.y;
    // The anchor's numeric value is read as a cell of a grid with three columns, so the order of
    // the enum matters: 5 gives column 2 and row 1, right-aligned at mid-height.
    int column = static_cast<int>(settings.textAnchor) % 3;
    int row = static_cast<int>(settings.textAnchor) / 3;
    float total = TotalHeight(settings.lineSpacing);
    // When centred text is taller than the rectangle the slack is negative and it overflows
    // equally above and below: height 40 and total 60 start it 10 above the top.
    float blockTop = row == 0 ? top : row == 1 ? top - (extents.y - total) * 0.5f : bottom + total;

    verts.clear();
    verts.reserve((units.size() + 1) * 4);
    texture = nullptr;
    float baseline = blockTop;
    Vec2 pen;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // The first baseline lies one ascent below the top of the block; each later one drops by
        // its own line's height, so a line with larger text makes more room for itself.
        baseline = l == 0 ? blockTop - line.ascent : baseline - line.height * settings.lineSpacing;
        float x = column == 0 ? left
            : column == 1     ? left + (extents.x - line.width) * 0.5f
                              : left + extents.x - line.width;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Unit& unit = units[k];
            bool drawn = !unit.hidden && unit.advance >= 0 && !IsSpace(unit.codepoint)
                && unit.codepoint != '\n' && unit.codepoint != '\r';
            const GlyphInfo* glyph = drawn ? &font.Glyph(unit.codepoint) : nullptr;
            if (glyph && glyph->found && glyph->atlas && glyph->size.x > 0 && glyph->size.y > 0) {
                float scale = fontScale * unit.scale;
                if (!texture)
                    texture = glyph->atlas;
                float w = static_cast<float>(std::max(1, glyph->atlas->width));
                float h = static_cast<float>(std::max(1, glyph->atlas->height));
                const Rect& a = glyph->atlasRect;
                float x0 = x + glyph->bearing.x * scale;
                // y grows upwards here while the glyph's offsets are subtracted, so a bearing of
                // -10 puts the top edge 10 above the baseline at scale 1. The corners go clockwise
                // from the upper left.
                float y0 = baseline - glyph->bearing.y * scale;
                float x1 = x0 + glyph->size.x * scale;
                float y1 = y0 - glyph->size.y * scale;
                float u0 = a.x / w, u1 = (a.x + a.width) / w, v0 = a.y / h, v1 = (a.y + a.height) / h;
                verts.push_back({ { x0, y0 }, unit.color, { u0, v0 } });
                verts.push_back({ { x1, y0 }, unit.color, { u1, v0 } });
                verts.push_back({ { x1, y1 }, unit.color, { u1, v1 } });
                verts.push_back({ { x0, y1 }, unit.color, { u0, v1 } });
            } else {
                // Four vertices at one point cover no area but keep the count of one quad per
                // unit.
                for (int c = 0; c < 4; ++c)
                    verts.push_back({ { x, baseline }, unit.color, {} });
            }
            x += unit.advance;
        }
        pen = { x, baseline };
    }
    // The closing quad sits where the pen stopped, after trailing spaces; for empty text it is the
    // only quad.
    for (int c = 0; c < 4; ++c)
        verts.push_back({ pen, settings.color, {} });
    textureVersion = texture ? texture->version : 0;
}

} // namespace engine
