/*
 * Turns a label's fields into generator settings, lays the text out and copies the quads into the
 * mesh. Drawing and measuring use separate generators, so asking for a preferred size leaves the
 * drawn layout and its atlas alone. The mesh key takes in the same settings, the shown text and
 * the atlas version.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Text::SetText(std::string value)
{
    text = std::move(value);
}

Font* Text::ResolvedFont() const
{
    return font ? font : &Fonts::Get(fontSize, fontStyle);
}

TextGenerationSettings Text::GetGenerationSettings(Vec2 extents) const
{
    TextGenerationSettings settings;
    settings.font = ResolvedFont();
    settings.fontSize = fontSize;
    settings.color = color;
    settings.textAnchor = alignment;
    settings.richText = supportRichText;
    settings.horizontalOverflow = horizontalOverflow;
    settings.lineSpacing = lineSpacing;
    settings.generationExtents = extents;
    settings.pivot = rectTransform().Pivot();
    return settings;
}

const std::vector<Vertex>& Text::GenerateQuads()
{
    generator.Populate(ShownText(), GetGenerationSettings(rectTransform().Size()));
    return generator.Verts();
}

float Text::PreferredWidth()
{
    // Measuring the width does not wrap, so no extents are needed.
    return measureGenerator.GetPreferredWidth(ShownText(), GetGenerationSettings({})) / PixelsPerUnit();
}

float Text::PreferredHeight()
{
    // The height depends on where lines wrap, so the current width is passed; the height extent is
    // not read.
    return measureGenerator.GetPreferredHeight(
               ShownText(), GetGenerationSettings({ rectTransform().Size().x, 0 }))
        / PixelsPerUnit();
}

void Text::UseFontTexture(UIMesh& mesh) const
{
    mesh.texture = generator.FontTexture();
    mesh.textureVersion = generator.FontTextureVersion();
}

bool Text::AddMeshInputs(MeshKey& key) const
{
    TextGenerationSettings settings = GetGenerationSettings(rectTransform().Size());
    // The font style reaches the key only through the resolved font.
    key.Add(static_cast<const void*>(settings.font));
    // The generator lays the text out again when the atlas of its last layout has grown.
    const Texture* atlas = generator.FontTexture();
    key.Add(static_cast<const void*>(atlas));
    if (atlas)
        key.Add(atlas->version);
    key.Add(settings.fontSize);
    key.Add(settings.color);
    key.Add(static_cast<int>(settings.textAnchor));
    key.Add(settings.richText);
    key.Add(static_cast<int>(settings.horizontalOverflow));
    key.Add(settings.lineSpacing);
    key.Add(settings.generationExtents);
    key.Add(settings.pivot);
    key.Add(std::string_view(ShownText()));
    return true;
}

// The quads must be generated before the texture is read, because the layout picks the atlas. "Hi"
// yields 12 vertices, so the loop takes i = 0 and 4 and stops at 8.
void Text::OnPopulateMesh(UIMesh& mesh)
{
    const std::vector<Vertex>& quads = GenerateQuads();
    UseFontTexture(mesh);
    // The last quad only marks the end of the text.
    for (size_t i = 0; i + 8 <= quads.size(); i += 4)
        mesh.AddQuad({ quads[i], quads[i + 1], quads[i + 2], quads[i + 3] });
}

} // namespace engine
