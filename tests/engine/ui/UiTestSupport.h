#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TouchQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/UISystem.h"

#include <string>
#include <unordered_map>

namespace engine::uitest {

// Every glyph is a 10 x 10 box sitting on the baseline with an advance of 10, at a pixel size of 10,
// so positions in tests are easy to reckon by hand.
class FakeFont : public Font {
public:
    const GlyphInfo& Glyph(char32_t codepoint) override
    {
        auto [it, added] = glyphs.try_emplace(codepoint);
        if (added) {
            GlyphInfo& g = it->second;
            g.found = true;
            g.size = { 10, 10 };
            g.bearing = { 0, -10 };
            g.advance = 10;
            int slot = static_cast<int>(glyphs.size() - 1);
            int column = slot % 10;
            int row = slot / 10;
            g.atlasRect = { static_cast<float>(column * 10), static_cast<float>(row * 10), 10, 10 };
            g.atlas = &atlas;
        }
        return it->second;
    }
    float Ascent() const override { return 10; }
    float LineHeight() const override { return 12; }
    int PixelSize() const override { return 10; }

    Texture atlas = [] {
        Texture white;
        white.width = 100;
        white.height = 100;
        white.rgba.assign(size_t { 100 } * 100 * 4, 255);
        return white;
    }();

private:
    std::unordered_map<char32_t, GlyphInfo> glyphs;
};

// An engine with the UI installed and helpers to build canvases and tap them.
class UiFixture {
public:
    // The layers the engine's tests draw on, in the game's order.
    UiFixture()
    {
        SortingLayers::Define({ "Card", "HAT", "Pick", "UI" });
        UISystem::Install(engine);
    }

    Canvas& OverlayCanvas(std::string name = "Overlay", int order = 0)
    {
        auto* canvas = GameObject::Create(std::move(name))->AddComponent<Canvas>();
        canvas->sortingOrder = order;
        return *canvas;
    }

    // A world canvas covering the camera's view at 0.01 unit per pixel.
    Canvas& WorldCanvas(std::string name, std::string layer, int order = 0)
    {
        auto* canvas = GameObject::Create(std::move(name))->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::WorldSpace);
        canvas->sortingLayerName = std::move(layer);
        canvas->sortingOrder = order;
        return *canvas;
    }

    // A square image centred on its parent.
    Image& AddImage(Transform& parent, std::string name, float size = 200, Vec2 anchored = {})
    {
        auto* image = GameObject::Create(std::move(name), &parent)->AddComponent<Image>();
        image->rectTransform().SetSizeDelta({ size, size });
        image->rectTransform().SetAnchoredPosition(anchored);
        return *image;
    }

    void Touch(TouchEvent::Phase phase, Vec2 position) { TouchQueue::Current()->Push({ phase, position }); }

    // Down, one frame, up, one frame, as a finger would.
    void Tap(Vec2 position)
    {
        Touch(TouchEvent::Phase::Down, position);
        engine.RunFrames(1);
        Touch(TouchEvent::Phase::Up, position);
        engine.RunFrames(1);
    }

    Engine engine;
};

} // namespace engine::uitest
