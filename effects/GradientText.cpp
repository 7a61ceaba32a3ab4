/*
 * Turns raw label text with gradient tags into shown text plus a list of spans, then paints the
 * generated quads from that list. Setting the text parses it at once, while enabling and mesh
 * building parse again only if the raw text has changed since. Spans are kept in text order
 * without overlap, so one forward-moving cursor matches them to vertices during a rebuild. The
 * span lists come from a static pool and go back to it on destruction, and the regex and string
 * builder are shared by all labels.
 */
#include "effects/GradientText.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/Regex.h"

#include <cmath>
#include <memory>

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vertex;

// Span lists are reused between labels, since panels make and drop many of them.
std::vector<std::unique_ptr<std::vector<GradientConfig>>>& SpanListPool()
{
    static std::vector<std::unique_ptr<std::vector<GradientConfig>>> pool;
    return pool;
}

// The text generator's count of 16-bit units: two for a character past the 16-bit range, one for
// each malformed byte, which it draws as a replacement character.
int Utf16Length(std::string_view text)
{
    int units = 0;
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6    ? 2
            : (lead >> 4) == 0xE    ? 3
            : (lead >> 3) == 0x1E   ? 4
                                    : 0;
        bool valid = length != 0 && i + length <= text.size();
        // The mask keeps the lead byte's payload bits: for length 3, 0x7F >> 3 is 0x0F, leaving
        // the low four.
        char32_t cp = valid ? (length == 1 ? lead : lead & (0x7F >> length)) : 0;
        for (size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            ++units;
            // Skipping one byte rather than the claimed length lets a valid character right after
            // a broken lead still be counted.
            ++i;
            continue;
        }
        i += length;
        units += (cp > 0xFFFF && cp <= 0x10FFFF) ? 2 : 1;
    }
    return units;
}

// Vertex colours are stored at 8 bits a channel, as the atlas and the screen have them.
Color To8Bit(Color color)
{
    // For example 0.5 becomes 127.5, rounds to 128 and is stored as 128/255.
    auto channel = [](float value) { return std::round(std::clamp(value, 0.0f, 1.0f) * 255) / 255; };
    return { channel(color.r), channel(color.g), channel(color.b), channel(color.a) };
}

// Labels are placed in whole canvas pixels, so glyph edges land on pixel boundaries.
Vec2 PixelAdjustPoint(Vec2 point)
{
    return { std::round(point.x), std::round(point.y) };
}

} // namespace

GradientText::~GradientText()
{
    // The pool takes ownership of the raw pointer here; the list is emptied first so the next
    // label starts without old spans, yet keeps its capacity.
    if (m_gradientConfigs) {
        m_gradientConfigs->clear();
        SpanListPool().emplace_back(m_gradientConfigs);
        m_gradientConfigs = nullptr;
    }
}

const engine::Regex& GradientText::RegexGradient()
{
    // Both groups are lazy, so two tags in one label match as two spans instead of one running to
    // the last closing tag. Each group needs at least one character, so a tag around nothing stays
    // in the text as written.
    static const engine::Regex regex
        = engine::Regex::Compile("<gradient(?<param>.+?)>(?<text>.+?)</gradient>").Value();
    return regex;
}

std::string& GradientText::TextBuilder()
{
    static std::string builder = [] {
        std::string text;
        text.reserve(256);
        return text;
    }();
    return builder;
}

std::vector<GradientConfig>& GradientText::Configs()
{
    if (!m_gradientConfigs) {
        std::vector<std::unique_ptr<std::vector<GradientConfig>>>& pool = SpanListPool();
        if (pool.empty()) {
            m_gradientConfigs = new std::vector<GradientConfig>();
        } else {
            m_gradientConfigs = pool.back().release();
            pool.pop_back();
        }
    }
    return *m_gradientConfigs;
}

const std::vector<GradientConfig>& GradientText::GradientConfigs() const
{
    // A label that never had a span owns no list, so callers get a reference to this shared empty
    // one.
    static const std::vector<GradientConfig> none;
    return m_gradientConfigs ? *m_gradientConfigs : none;
}

void GradientText::SetText(std::string value)
{
    if (value.empty()) {
        if (text.empty())
            return;
        text.clear();
        m_showText.clear();
        if (m_gradientConfigs)
            m_gradientConfigs->clear();
        m_gradientApplied = false;
        return;
    }
    if (value == text)
        return;
    text = std::move(value);
    TryParseGradient(text);
}

bool GradientText::TryParseGradient(const std::string& str)
{
    ++parseCount;
    m_gradientChecked = true;
    // TryCheckGradient compares the raw text with this copy to tell whether the spans are still
    // current.
    m_tempValue = str;
    m_gradientApplied = false;
    if (m_gradientConfigs)
        m_gradientConfigs->clear();
    if (!supportRichText) {
        m_showText = str;
        return false;
    }
    std::vector<engine::RegexMatch> matches = RegexGradient().MatchAll(str);
    if (matches.empty()) {
        m_showText = str;
        return false;
    }
    std::vector<GradientConfig>& configs = Configs();
    std::string& builder = TextBuilder();
    builder.clear();
    // Offsets count 16-bit units of what is built so far, as the generator numbers its quads.
    int builtUnits = 0;
    size_t last = 0;
    for (const engine::RegexMatch& match : matches) {
        std::string_view before = std::string_view(str).substr(last, match.Position() - last);
        builder += before;
        // With "ab<gradient top=red>cd</gradient>", the plain "ab" brings the count to 2, so the
        // span gets offset 2 and length 2, which is vertices 8 to 15.
        builtUnits += Utf16Length(before);
        const std::string& spanText = match.Group("text").text;
        int length = Utf16Length(spanText);
        configs.push_back(GradientConfig::Parse(match.Group("param").text, builtUnits, length));
        builder += spanText;
        builtUnits += length;
        last = match.End();
    }
    builder += std::string_view(str).substr(last);
    m_gradientApplied = !configs.empty();
    // Copied, not moved, so the shared builder keeps its buffer for the next parse.
    m_showText = builder;
    return m_gradientApplied;
}

void GradientText::TryCheckGradient()
{
    if ((!m_gradientChecked && !text.empty()) || text != m_tempValue)
        TryParseGradient(text);
}

void GradientText::OnEnable()
{
    Text::OnEnable();
    TryCheckGradient();
}

void GradientText::SetStartToCurrentValue()
{
    if (auto* app = engine::Engine::Current().GetSystem<engine::Application>())
        app->SetClipboard(std::string(kSample));
    else
        engine::Log::Warn("GradientText: no clipboard to put the sample on");
    SetText(std::string(kSampleCopied));
}

bool GradientText::InCurrentSpan(int index) const
{
    // The index check matters after the last span: NextSpan then leaves m_curConfig as it was, and
    // only the index tells that it is used up.
    const std::vector<GradientConfig>& configs = GradientConfigs();
    return m_gradientApplied && m_gradientIndex < static_cast<int>(configs.size())
        && m_curConfig.startIndex <= index && index < m_curConfig.endIndex;
}

void GradientText::NextSpan()
{
    ++m_gradientIndex;
    const std::vector<GradientConfig>& configs = GradientConfigs();
    if (m_gradientIndex < static_cast<int>(configs.size()))
        m_curConfig = configs[static_cast<size_t>(m_gradientIndex)];
}

void GradientText::OnPopulateMesh(engine::UIMesh& mesh)
{
    if (!ResolvedFont())
        return;
    // A parse missed while the label was inactive would paint stale spans.
    TryCheckGradient();
    const std::vector<Vertex>& verts = GenerateQuads();
    mesh.vertices.clear();
    UseFontTexture(mesh);
    if (verts.size() < 4)
        return;

    float unitsPerPixel = 1 / PixelsPerUnit();
    // The first vertex sets the shift for the whole label: at x 10.3 the offset is -0.3, and every
    // vertex moves by it, so the spacing between glyphs is unchanged.
    Vec2 first = verts[0].position * unitsPerPixel;
    Vec2 offset = PixelAdjustPoint(first) - first;
    bool snap = offset.x * offset.x + offset.y * offset.y >= 9.9999994e-11f;

    // The cursor restarts with every rebuild, as the last one left it past the spans it painted.
    m_gradientIndex = 0;
    const std::vector<GradientConfig>& configs = GradientConfigs();
    if (!configs.empty())
        m_curConfig = configs.front();

    bool shadowed = false;
    // The last four vertices are left out: 12 vertices draw two quads, and exactly 4 draw none.
    int count = static_cast<int>(verts.size()) - 4;
    for (int i = 0; i < count; ++i) {
        int corner = i & 3;
        // Span bounds are multiples of four, so a quad lies wholly inside or outside a span and
        // one flag per quad is enough.
        if (corner == 0)
            shadowed = false;
        Vertex& vertex = m_TempVerts[static_cast<size_t>(corner)];
        vertex = verts[static_cast<size_t>(i)];
        vertex.position = vertex.position * unitsPerPixel;
        if (snap)
            vertex.position = vertex.position + offset;
        if (InCurrentSpan(i)) {
            // Corners 0 and 1 are the upper edge, 2 and 3 the lower.
            vertex.color = To8Bit(corner < 2 ? m_curConfig.topColor : m_curConfig.bottomColor);
            if (m_curConfig.shadow) {
                Vertex& shadow = m_TempEffectVerts[static_cast<size_t>(corner)];
                shadow = verts[static_cast<size_t>(i)];
                // Built on the scaled and snapped position, so the distance is in canvas units and
                // the shadow shares the glyph's snap.
                shadow.position = vertex.position + m_curConfig.distance;
                shadow.color = To8Bit(m_curConfig.effectColor);
                shadowed = true;
            }
            // endIndex is exclusive, so the cursor moves on at the span's last vertex, in time for
            // a span that starts at the very next one.
            if (i + 1 == m_curConfig.endIndex)
                NextSpan();
        }
        if (corner == 3) {
            // The shadow quad goes in first so that its glyph is drawn over it.
            if (shadowed)
                mesh.AddQuad(m_TempEffectVerts);
            mesh.AddQuad(m_TempVerts);
        }
    }
}
