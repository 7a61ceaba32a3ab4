/*
 * Checks the quads a Text lays out, the triangles it builds from them, and the sizes it prefers. A
 * string yields four vertices for every UTF-16 unit and four more for the end of the text, so a
 * unit's index times four finds its first vertex even when that unit draws nothing. FakeFont's
 * 10-wide glyphs and 12-high lines make the expected positions simple sums.
 */
#include "engine/ui/Text.h"

#include "UiTestSupport.h"
#include "engine/ui/MeshModifier.h"

#include <gtest/gtest.h>

#include <array>

namespace engine {
namespace {

class TextTest
    : public ::testing::Test
    , public uitest::UiFixture {
protected:
    // Makes a new overlay canvas on each call, so labels do not share a parent. The font size
    // equals FakeFont's pixel size, which keeps glyphs at 10 x 10 without scaling.
    Text& Label(std::string value, Vec2 size = { 200, 50 })
    {
        auto* text = GameObject::Create("label", &OverlayCanvas().transform())->AddComponent<Text>();
        text->font = &font;
        text->fontSize = 10;
        text->rectTransform().SetSizeDelta(size);
        text->SetText(std::move(value));
        return *text;
    }
    uitest::FakeFont font;
};

// A quad whose four corners coincide has no area. Callers must pass a quad index that lies within
// the vertices.
bool IsDegenerate(const std::vector<Vertex>& v, size_t quad)
{
    for (size_t c = 1; c < 4; ++c) {
        if (!(v[quad * 4 + c].position == v[quad * 4].position))
            return false;
    }
    return true;
}

TEST_F(TextTest, Generator_EmitsOneQuadPerCharacterPlusEndQuadWithCornersClockwiseFromUpperLeft)
{
    // 200 x 50 box, pivot in the middle, upper-left aligned: the first line's top is at y = 25.
    const auto& v = Label("ab").GenerateQuads();

    ASSERT_EQ(v.size(), 12u);
    const std::array<Vec2, 8> expected { Vec2 { -100, 25 }, { -90, 25 }, { -90, 15 }, { -100, 15 },
        { -90, 25 }, { -80, 25 }, { -80, 15 }, { -90, 15 } };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(v[i].position, expected[i]) << "vertex " << i;
    EXPECT_TRUE(IsDegenerate(v, 2)) << "the end-of-text quad draws nothing";
    // The end quad collapses onto the pen's place after two advances, -100 + 20, on the baseline
    // 10 below the line's top.
    EXPECT_EQ(v[8].position, (Vec2 { -80, 15 }));
}

TEST_F(TextTest, Generator_CountsACharacterBeyondSixteenBitsAsTwoUnits)
{
    // "a", U+1F600, "b": four units, five quads with the end quad.
    const auto& v = Label("a\xF0\x9F\x98\x80"
                          "b")
                        .GenerateQuads();

    ASSERT_EQ(v.size(), 20u);
    EXPECT_FALSE(IsDegenerate(v, 1)) << "the emoji's glyph";
    EXPECT_TRUE(IsDegenerate(v, 2)) << "its second unit";
    // Quad 3 starts at vertex 12. The second unit of the emoji adds a quad but no width, so 'b'
    // stands at -100 + 2 * 10.
    EXPECT_EQ(v[12].position, (Vec2 { -80, 25 })) << "'b' follows the emoji's single advance";
}

TEST_F(TextTest, Generator_GivesSpacesBreaksAndRichTextTagsDegenerateQuads)
{
    struct Case {
        std::string text;
        size_t units;
        std::vector<size_t> visible;
    };
    // Tags keep their units but lose their glyphs: "<b>" fills units 0 to 2, which leaves 'x' at
    // 3, and the 15 units of the colour tag leave 'r' at 15. An unknown tag such as "<nope>" is
    // drawn as plain text.
    const std::vector<Case> cases {
        { "a b", 3, { 0, 2 } },
        { "a\nb", 3, { 0, 2 } },
        { "<b>x</b>", 8, { 3 } },
        { "<color=#FF0000>r</color>", 24, { 15 } },
        { "<nope>", 6, { 0, 1, 2, 3, 4, 5 } },
    };
    for (const Case& c : cases) {
        const auto& v = Label(c.text).GenerateQuads();
        ASSERT_EQ(v.size(), (c.units + 1) * 4) << c.text;
        for (size_t q = 0; q < c.units; ++q) {
            bool visible = std::find(c.visible.begin(), c.visible.end(), q) != c.visible.end();
            EXPECT_EQ(!IsDegenerate(v, q), visible) << c.text << " unit " << q;
        }
    }
}

TEST_F(TextTest, Generator_ColoursTaggedCharactersAndKeepsTheLabelColourElsewhere)
{
    Text& label = Label("a<color=#00FF00>g</color>");
    label.color = { 0, 0, 1, 1 };
    const auto& v = label.GenerateQuads();

    EXPECT_EQ(v[0].color, (Color { 0, 0, 1, 1 }));
    // 'g' is unit 16: one unit for 'a', then 15 for the opening tag.
    EXPECT_EQ(v[size_t { 16 } * 4].color, (Color { 0, 1, 0, 1 }));
}

TEST_F(TextTest, Generator_WrapsAtSpacesAndAlignsLines)
{
    // Six characters fit a 60 px line: "abc de" wraps after the space.
    Text& label = Label("abc defg", { 60, 100 });
    label.alignment = TextAnchor::UpperRight;
    const auto& v = label.GenerateQuads();

    EXPECT_EQ(label.CachedTextGenerator().LineCount(), 2);
    // The space at the break does not count towards the width, or 'abc' would start at -10.
    EXPECT_EQ(v[0].position, (Vec2 { 0, 50 })) << "'abc' is 30 px wide, right-aligned in [-30, 30]";
    // 'defg' is 40 px wide, so it starts at 30 - 40 = -10, and its top lies at 50 - 12 = 38.
    EXPECT_EQ(v[size_t { 4 } * 4].position, (Vec2 { -10, 38 }))
        << "'defg' starts the second line, 12 px lower";
}

TEST_F(TextTest, MeshModifier_SeesTheCharacterQuadsAsSixVerticesEach)
{
    // Records the count it is handed and paints the vertices red, which shows both what a modifier
    // receives and that its changes reach the mesh.
    struct Recorder : MeshModifier {
        void ModifyMesh(std::vector<Vertex>& vertices) override
        {
            seen = vertices.size();
            for (Vertex& v : vertices)
                v.color = { 1, 0, 0, 1 };
        }
        size_t seen = 0;
    };
    Text& label = Label("ab");
    auto* recorder = label.gameObject().AddComponent<Recorder>();
    UIMesh mesh;

    label.BuildMesh(mesh);

    EXPECT_EQ(recorder->seen, 12u) << "two characters, the end quad left out";
    EXPECT_EQ(mesh.vertices[0].position, (Vec2 { -100, 25 }));
    // Each quad becomes two triangles: vertex 2 is its lower-right corner, and vertex 4, in the
    // second triangle, its lower-left.
    EXPECT_EQ(mesh.vertices[2].position, (Vec2 { -90, 15 }));
    EXPECT_EQ(mesh.vertices[4].position, (Vec2 { -100, 15 }));
    EXPECT_EQ(mesh.vertices[5].color, (Color { 1, 0, 0, 1 }));
    EXPECT_EQ(mesh.texture, &font.atlas);
}

TEST_F(TextTest, PreferredSize_MeasuresTheLongestLineAndTheWrappedHeight)
{
    Text& label = Label("abcd\nab", { 30, 10 });
    // The preferred width ignores wrapping: "abcd" needs 40 although the box is 30 wide.
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 40);
    // "abcd" wraps to "abc" + "d" at 30 px, then "ab": three lines of 12 px.
    EXPECT_FLOAT_EQ(label.PreferredHeight(), 36);
}

} // namespace
} // namespace engine
