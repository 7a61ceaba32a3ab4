#include "UiTestSupport.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

class GraphicTest
    : public ::testing::Test
    , public uitest::UiFixture {
protected:
    static bool SameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b)
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0;
    }
    // The kept mesh against one built from scratch now.
    static void ExpectFresh(Graphic& graphic, const char* what)
    {
        UIMesh fresh;
        graphic.BuildMesh(fresh);
        const UIMesh& kept = graphic.CurrentMesh();
        EXPECT_TRUE(SameVertices(kept.vertices, fresh.vertices)) << what;
        EXPECT_EQ(kept.texture, fresh.texture) << what;
    }

    uitest::FakeFont font;
};

// Each change to what a picture or a label is made from gives a new mesh; asking again without one
// keeps the mesh.
TEST_F(GraphicTest, Mesh_IsMadeAgainOnlyWhenWhatItIsMadeFromChanged)
{
    Canvas& canvas = OverlayCanvas();
    Image& image = AddImage(canvas.transform(), "image", 100);
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 8;
    image.sprite = std::make_shared<Sprite>(Sprite { texture, { 0, 0, 8, 8 }, { 0.5f, 0.5f }, "s" });
    auto* shadow = image.gameObject().AddComponent<Shadow>();
    auto* label = GameObject::Create("label", &canvas.transform())->AddComponent<Text>();
    label->font = &font;
    label->rectTransform().SetSizeDelta({ 300, 40 });
    label->SetText("Cash 1.5");
    auto* outline = label->gameObject().AddComponent<Outline>();

    struct Change {
        const char* what;
        Graphic* graphic;
        std::function<void()> apply;
    };
    const Change changes[] = {
        { "colour", &image,
            [&] {
                image.color = { 1, 0.5f, 0.5f, 1 };
            } },
        { "size", &image,
            [&] {
                image.rectTransform().SetSizeDelta({ 120, 100 });
            } },
        { "pivot", &image,
            [&] {
                image.rectTransform().SetPivot({ 0, 1 });
            } },
        { "fill", &image,
            [&] {
                image.type = Image::Type::Filled;
                image.fillAmount = 0.25f;
            } },
        { "fill amount", &image, [&] { image.fillAmount = 0.5f; } },
        { "sprite rectangle", &image,
            [&] {
                image.sprite->rect = { 0, 0, 4, 8 };
            } },
        { "texture pixels", &image, [&] { ++texture->version; } },
        { "another sprite", &image,
            [&] {
                auto other = std::make_shared<Sprite>();
                other->texture = texture;
                other->rect = { 4, 0, 4, 8 };
                image.sprite = other;
            } },
        { "shadow distance", &image,
            [&] {
                shadow->effectDistance = { 2, -2 };
            } },
        { "shadow off", &image, [&] { shadow->SetEnabled(false); } },
        { "text", label, [&] { label->SetText("Cash 2.5"); } },
        { "font size", label, [&] { label->fontSize = 20; } },
        { "alignment", label, [&] { label->alignment = TextAnchor::MiddleCenter; } },
        { "label colour", label,
            [&] {
                label->color = { 0, 0, 1, 1 };
            } },
        { "label width", label,
            [&] {
                label->rectTransform().SetSizeDelta({ 40, 40 });
            } },
        { "outline colour", label,
            [&] {
                outline->effectColor = { 1, 1, 1, 1 };
            } },
    };
    for (const Change& change : changes) {
        Graphic& graphic = *change.graphic;
        static_cast<void>(graphic.CurrentMesh());
        uint64_t builds = graphic.MeshBuilds();
        static_cast<void>(graphic.CurrentMesh());
        EXPECT_EQ(graphic.MeshBuilds(), builds) << "unchanged before " << change.what;
        change.apply();
        ExpectFresh(graphic, change.what);
        EXPECT_EQ(graphic.MeshBuilds(), builds + 1) << change.what;
    }
}

// A modifier that does not say what it reads is run on every mesh, as before the meshes were kept.
TEST_F(GraphicTest, Mesh_WithAModifierThatCannotTellIsMadeEveryTime)
{
    struct Tilt : MeshModifier {
        float lean = 0;
        void ModifyMesh(std::vector<Vertex>& vertices) override
        {
            for (Vertex& v : vertices)
                v.position.x += lean * v.position.y;
        }
    };
    Image& image = AddImage(OverlayCanvas().transform(), "image", 100);
    auto* tilt = image.gameObject().AddComponent<Tilt>();
    static_cast<void>(image.CurrentMesh());
    tilt->lean = 0.5f;
    ExpectFresh(image, "lean");
    EXPECT_EQ(image.MeshBuilds(), 2u);
}

} // namespace
} // namespace engine
