#pragma once

#include "engine/render/Fonts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

#include <string>

namespace engine {

// A text label. Without a font of its own it uses the game font at its font size and style.
class Text : public Graphic {
public:
    Font* font = nullptr;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Regular;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1;

    [[nodiscard]] const std::string& GetText() const { return text; }
    virtual void SetText(std::string value);

    [[nodiscard]] Font* ResolvedFont() const;
    // Labels lay out in canvas pixels: one local unit per pixel.
    [[nodiscard]] float PixelsPerUnit() const { return 1; }
    [[nodiscard]] TextGenerationSettings GetGenerationSettings(Vec2 extents) const;
    [[nodiscard]] TextGenerator& CachedTextGenerator() { return generator; }
    // The generator's quads of the current text for the label's rectangle, end-of-text quad included.
    const std::vector<Vertex>& GenerateQuads();

    [[nodiscard]] virtual float PreferredWidth();
    [[nodiscard]] virtual float PreferredHeight();

protected:
    // The text laid out and drawn; a label with mark-up of its own shows less than it holds.
    [[nodiscard]] virtual const std::string& ShownText() const { return text; }
    void OnPopulateMesh(UIMesh& mesh) override;
    bool AddMeshInputs(MeshKey& key) const override;
    // Points the mesh at the glyph atlas of the generator's last layout.
    void UseFontTexture(UIMesh& mesh) const;

    std::string text;

private:
    TextGenerator generator;
    TextGenerator measureGenerator;
};

} // namespace engine
