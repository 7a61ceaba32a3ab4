/*
 * Checks how gradient markup in a label turns into shown text, character spans and coloured
 * vertices. A table of cases feeds one parameterised test, which sets the markup, compares the
 * parsed result and then walks the built mesh quad by quad. Separate tests cover when a text is
 * parsed again, the measured width, the clipboard sample and a second effect component that shades
 * a plain text. The labels share a fake font with fixed glyph boxes, so vertex counts and widths
 * can be worked out by hand.
 */
#include "effects/GradientText.h"

#include "effects/GradientTextShadow2.h"
#include "engine/app/Application.h"
#include "engine/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vertex;

constexpr Color kLabel { 1, 1, 1, 1 };
// Expected wherever a tag leaves out top or bottom: the character is painted fully transparent
// instead of keeping the label colour.
constexpr Color kClear { 0, 0, 0, 0 };
constexpr Color kBlack { 0, 0, 0, 1 };
constexpr Color kRed { 1, 0, 0, 1 };
constexpr Color kGreen { 0, 1, 0, 1 };
constexpr Color kBlue { 0, 0, 1, 1 };
constexpr Color kYellow { 1, 1, 0, 1 };

struct ShadowCheck {
    Color color;
    Vec2 offset;
};
// index counts letters of the case's layout, which are 16-bit units and not bytes. An empty shadow
// asserts that the character has none.
struct CharCheck {
    int index;
    Color top;
    Color bottom;
    std::optional<ShadowCheck> shadow;
};
// Counts four per 16-bit unit, with end exclusive. Two characters at the start give 0 to 8, and a
// span right after them starts at 8.
struct Span {
    int start;
    int end;
};
// layout has one letter per 16-bit unit of the shown text: S painted with a shadow, P painted
// without one, - left as the generator made it.
struct MeshCase {
    // Also becomes the test's name suffix, so it must be unique and made of ASCII letters and
    // digits, as GoogleTest demands.
    const char* name;
    std::string markup;
    bool richText;
    std::string shownText;
    std::vector<Span> spans;
    std::string layout;
    std::vector<CharCheck> checks;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MeshCase. Failures then print the case name instead of the struct's contents.
void PrintTo(const MeshCase& c, std::ostream* out)
{
    *out << c.name;
}

// Twelve characters of three UTF-8 bytes each, but one 16-bit unit each, which is why the sample's
// layout has twelve letters.
const std::string kSampleShown = "测试文字测试文字测试文字";

// Some literals with \x escapes are split in two because such an escape takes in every hex digit
// that follows: "\xFFab" would be read as one oversized character, while "\xFF" "ab" is three.
std::vector<MeshCase> Cases()
{
    // Where the markup is shown raw, each tag character gets its own quad. The opening tag with
    // top=#FF0000 is 22 characters long, so its letter a has index 22, and with the 11 of the
    // closing tag the text has 22 + 1 + 11 = 34. An emoji outside the 16-bit range fills two
    // units, so the span behind it starts at 2 x 4 = 8.
    return {
        { "SampleMarkup", std::string(GradientText::kSample), true, kSampleShown, { { 0, 16 }, { 32, 48 } },
            "SSSS----SSSS",
            { { 0, kGreen, kYellow, ShadowCheck { kRed, { 1, -1 } } },
                { 3, kGreen, kYellow, ShadowCheck { kRed, { 1, -1 } } }, { 4, kLabel, kLabel, std::nullopt },
                { 7, kLabel, kLabel, std::nullopt },
                { 8, kBlue, { 1, 0x8E / 255.0f, 0, 1 },
                    ShadowCheck { { 0, 0xD5 / 255.0f, 1, 1 }, { 1, -1 } } } } },
        { "MissingTopAndBottomAreTransparent", "<gradient distance=1,1>ab</gradient>c", true, "abc",
            { { 0, 8 } }, "PP-",
            { { 0, kClear, kClear, std::nullopt }, { 2, kLabel, kLabel, std::nullopt } } },
        { "EffectThatIsNoColourGivesBlackShadowInPlace",
            "<gradient top=#FFFFFF effect=nocolour>ab</gradient>", true, "ab", { { 0, 8 } }, "SS",
            { { 1, { 1, 1, 1, 1 }, kClear, ShadowCheck { kBlack, { 0, 0 } } } } },
        { "DistanceWithThreePartsIsIgnored", "<gradient effect=#FF0000 distance=1,2,3>a</gradient>", true,
            "a", { { 0, 4 } }, "S", { { 0, kClear, kClear, ShadowCheck { kRed, { 0, 0 } } } } },
        { "DistanceNotAnIntegerCountsZero", "<gradient effect=#FF0000 distance=x,3>a</gradient>", true, "a",
            { { 0, 4 } }, "S", { { 0, kClear, kClear, ShadowCheck { kRed, { 0, 3 } } } } },
        { "AdjacentSpansShadeTheirOwnCharacters",
            "<gradient top=#FF0000 effect=#00FF00 distance=1,1>ab</gradient>"
            "<gradient top=#0000FF effect=#FFFF00 distance=2,-2>cd</gradient>",
            true, "abcd", { { 0, 8 }, { 8, 16 } }, "SSSS",
            { { 1, kRed, kClear, ShadowCheck { kGreen, { 1, 1 } } },
                { 2, kBlue, kClear, ShadowCheck { kYellow, { 2, -2 } } } } },
        { "RichTextOffShowsTheTags", "<gradient top=#FF0000>a</gradient>", false,
            "<gradient top=#FF0000>a</gradient>", {}, std::string(34, '-'),
            { { 22, kLabel, kLabel, std::nullopt } } },
        { "LineBreakInsideIsNotASpan", "<gradient top=#FF0000>a\nb</gradient>", true,
            "<gradient top=#FF0000>a\nb</gradient>", {}, std::string(36, '-'), {} },
        { "UnclosedTagFallsBackToTheRawText", "<gradient top=red>abc", true, "<gradient top=red>abc", {},
            std::string(21, '-'), {} },
        { "EmptyParametersPaintTransparent", "<gradient >ab</gradient>", true, "ab", { { 0, 8 } }, "PP",
            { { 0, kClear, kClear, std::nullopt } } },
        { "HugeDistanceCountsZero", "<gradient effect=#FF0000 distance=99999999999,5>a</gradient>", true, "a",
            { { 0, 4 } }, "S", { { 0, kClear, kClear, ShadowCheck { kRed, { 0, 5 } } } } },
        { "InvalidColourIsOpaqueBlack", "<gradient top=#GGG bottom=#12>a</gradient>", true, "a", { { 0, 4 } },
            "P", { { 0, kBlack, kBlack, std::nullopt } } },
        { "MalformedUtf8CountsAsTheGeneratorDraws", "\xFF<gradient top=red>ab</gradient>\xC3", true,
            "\xFF"
            "ab\xC3",
            { { 4, 12 } }, "-PP-",
            { { 1, kRed, kClear, std::nullopt }, { 3, kLabel, kLabel, std::nullopt } } },
        { "CharacterBeyondSixteenBitsTakesTwoUnits", "\xF0\x9F\x98\x80<gradient top=red>a</gradient>", true,
            "\xF0\x9F\x98\x80"
            "a",
            { { 8, 12 } }, "--P", { { 2, kRed, kClear, std::nullopt } } },
    };
}

// A label on the fake font, where every glyph is a 10 x 10 box.
class GradientTextFixture : public engine::uitest::UiFixture {
protected:
    // Rich text is switched here, before the caller sets a text, because SetText does the parsing.
    // The longest raw case has 36 characters, at most 360 units at 10 each, which fits the 400
    // wide box.
    GradientText& Label(bool richText = true)
    {
        auto* label = GameObject::Create("label", &OverlayCanvas().transform())->AddComponent<GradientText>();
        label->font = &font;
        label->fontSize = 10;
        label->color = kLabel;
        label->supportRichText = richText;
        label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        label->rectTransform().SetSizeDelta({ 400, 50 });
        return *label;
    }

    engine::uitest::FakeFont font;
};

// The shared fixture is no GoogleTest class itself, so it can be joined with TestWithParam here
// and with plain Test further down without two Test bases.
class GradientTextMesh
    : public GradientTextFixture
    , public ::testing::TestWithParam<MeshCase> { };

void ExpectColor(const Color& actual, const Color& expected, const std::string& where)
{
    // Half of one 8-bit colour step: rounding passes, but a channel that is off by a whole step
    // fails.
    constexpr float kTolerance = 0.5f / 255;
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << where;
    EXPECT_NEAR(actual.a, expected.a, kTolerance) << where;
}

TEST_P(GradientTextMesh, GradientText_PaintsSpansAndShadows)
{
    const MeshCase& c = GetParam();
    GradientText& label = Label(c.richText);
    label.SetText(c.markup);

    EXPECT_EQ(label.ShowText(), c.shownText);
    // Fatal, since the loop below indexes the parsed spans by the expected count.
    ASSERT_EQ(label.GradientConfigs().size(), c.spans.size());
    for (size_t i = 0; i < c.spans.size(); ++i) {
        EXPECT_EQ(label.GradientConfigs()[i].startIndex, c.spans[i].start) << "span " << i;
        EXPECT_EQ(label.GradientConfigs()[i].endIndex, c.spans[i].end) << "span " << i;
    }

    engine::UIMesh mesh;
    label.BuildMesh(mesh);
    // Where each character's own quad and its shadow quad begin in the triangle stream.
    std::vector<size_t> quadAt;
    std::vector<std::optional<size_t>> shadowAt;
    // Turns the layout into vertex offsets. For "SP-" the first shadow starts at 0 and its
    // character at 6, the next characters start at 12 and 18, and the total is 24. A shadow comes
    // directly before its own character, so it is drawn beneath it.
    size_t at = 0;
    for (char kind : c.layout) {
        shadowAt.push_back(kind == 'S' ? std::optional<size_t>(at) : std::nullopt);
        at += kind == 'S' ? 6 : 0;
        quadAt.push_back(at);
        at += 6;
    }
    // Fatal, because the offsets computed above are used to index the vertices from here on.
    ASSERT_EQ(mesh.vertices.size(), at) << "one quad per character, two for a shadowed one";

    for (const CharCheck& check : c.checks) {
        std::string where = std::string(c.name) + ", character " + std::to_string(check.index);
        size_t q = quadAt[static_cast<size_t>(check.index)];
        // A quad is two triangles of six vertices. Corners 0, 1 and 5 lie on the top edge and 2, 3
        // and 4 on the bottom edge.
        for (size_t v : { 0u, 1u, 5u })
            ExpectColor(mesh.vertices[q + v].color, check.top, where + " top");
        for (size_t v : { 2u, 3u, 4u })
            ExpectColor(mesh.vertices[q + v].color, check.bottom, where + " bottom");
        // Fatal on a mismatch, so the shadow offset read below is known to exist.
        ASSERT_EQ(shadowAt[static_cast<size_t>(check.index)].has_value(), check.shadow.has_value()) << where;
        if (!check.shadow)
            continue;
        size_t s = *shadowAt[static_cast<size_t>(check.index)];
        for (size_t v = 0; v < 6; ++v) {
            ExpectColor(mesh.vertices[s + v].color, check.shadow->color, where + " shadow");
            // The shadow is the character's quad moved by the offset, vertex by vertex, and it has
            // one flat colour instead of a gradient.
            Vec2 expected = mesh.vertices[q + v].position + check.shadow->offset;
            EXPECT_EQ(mesh.vertices[s + v].position, expected) << where << " shadow vertex " << v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GradientTextMesh, ::testing::ValuesIn(Cases()),
    [](const ::testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.name); });

class GradientTextTest
    : public GradientTextFixture
    , public ::testing::Test { };

TEST_F(GradientTextTest, GradientText_ParsesARepeatedTextOnceAndIgnoresEmptyOnEmpty)
{
    GradientText& label = Label();
    label.SetText("");
    // An empty text on a fresh label is no change, so no parse is counted.
    EXPECT_EQ(label.ParseCount(), 0);
    label.SetText("<gradient top=red>5</gradient> coins");
    label.SetText("<gradient top=red>5</gradient> coins");
    EXPECT_EQ(label.ParseCount(), 1);
    EXPECT_EQ(label.GetText(), "<gradient top=red>5</gradient> coins") << "the raw text keeps its tags";

    // Going back to empty has to clear the shown text and the mesh too, or the old characters
    // would stay visible.
    label.SetText("");
    EXPECT_EQ(label.ShowText(), "");
    engine::UIMesh mesh;
    label.BuildMesh(mesh);
    EXPECT_TRUE(mesh.vertices.empty());
}

// A label whose text is written around the setter, as a copied object's would be.
class RawTextLabel : public GradientText {
public:
    // Changes the field without parsing, so the shown text stays as it was until the label is
    // enabled.
    void WriteRaw(std::string value) { text = std::move(value); }
};

TEST_F(GradientTextTest, GradientText_ParsesTextSetAroundTheSetterWhenEnabled)
{
    GameObject* object = GameObject::Create("raw", &OverlayCanvas().transform());
    auto* label = object->AddComponent<RawTextLabel>();
    // Switched off before the write, so that switching it on again is what brings the parse about.
    object->SetActive(false);
    label->WriteRaw("<gradient top=red>7</gradient>x");
    EXPECT_EQ(label->ShowText(), "");
    object->SetActive(true);
    EXPECT_EQ(label->ShowText(), "7x");
    EXPECT_EQ(label->GradientConfigs().size(), 1u);
    // A second round with the same text must leave the count at 1. That also proves the first
    // enabling, with an empty text, was not counted.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(label->ParseCount(), 1) << "an unchanged text is not parsed again";
}

TEST_F(GradientTextTest, GradientText_MeasuresTheShownText)
{
    GradientText& label = Label();
    label.SetText("<gradient top=red bottom=blue>12</gradient>34");
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 40) << "four glyphs of 10, the tags not counted";
}

TEST_F(GradientTextTest, GradientText_SampleGoesToTheClipboard)
{
    // The clipboard belongs to this system, so it is added before the label is asked to copy.
    auto& app = engine.AddSystem(std::make_unique<engine::Application>());
    GradientText& label = Label();
    // One call does two things: the sample markup goes to the clipboard, and the label's own text
    // is replaced by the notice that it was copied.
    label.SetStartToCurrentValue();
    EXPECT_EQ(app.Clipboard(), GradientText::kSample);
    EXPECT_EQ(label.GetText(), GradientText::kSampleCopied);
}

// Unlike GradientText, which puts each shadow before its own character, this component writes the
// shadows of the whole text first and the characters after them. With two characters, vertices 0
// to 11 are shadows and 12 to 23 are the text.
TEST_F(GradientTextTest, GradientTextShadow2_PaintsEveryCharacterAndPutsTheShadowFirst)
{
    auto* label = GameObject::Create("plain", &OverlayCanvas().transform())->AddComponent<engine::Text>();
    label->font = &font;
    label->fontSize = 10;
    label->rectTransform().SetSizeDelta({ 200, 50 });
    label->SetText("ab");
    auto* gradient = label->gameObject().AddComponent<GradientTextShadow2>();
    // These colours are given in bytes from 0 to 255, whereas the mesh is compared in floats from
    // 0 to 1.
    gradient->topColor = { 255, 0, 0, 255 };
    gradient->bottomColor = { 0, 0, 255, 255 };
    gradient->useEffect = true;
    gradient->effectDistance = { 2, -3 };

    engine::UIMesh mesh;
    label->BuildMesh(mesh);

    ASSERT_EQ(mesh.vertices.size(), 24u) << "two characters of six vertices, each shadowed once";
    engine::UIMesh plain;
    // With the component disabled the same label yields the untouched mesh, which serves as the
    // baseline for positions.
    gradient->SetEnabled(false);
    label->BuildMesh(plain);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(mesh.vertices[i].position, (plain.vertices[i].position + Vec2 { 2, -3 })) << i;
        // The test sets no shadow colour, so this is the component's default: black at half
        // opacity.
        ExpectColor(mesh.vertices[i].color, { 0, 0, 0, 0.5f }, "shadow " + std::to_string(i));
        EXPECT_EQ(mesh.vertices[12 + i].position, plain.vertices[i].position) << i;
        bool top = i % 6 == 0 || i % 6 == 1 || i % 6 == 5;
        ExpectColor(mesh.vertices[12 + i].color, top ? kRed : kBlue, "character " + std::to_string(i));
    }
}

} // namespace
