#pragma once

#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Pictures by resource path under the assets root ("Solitaire/Cards/104" finds ".../104.png").
class Sprites {
public:
    // Cached by path. A missing or unreadable picture is logged once and gives a 1x1 magenta sprite
    // named with the path, so a forgotten picture shows up on screen instead of stopping the game.
    [[nodiscard]] static std::shared_ptr<Sprite> Load(std::string_view resourcePath);
    // A sprite over a texture the game made itself; the whole texture when no rectangle is given.
    [[nodiscard]] static std::shared_ptr<Sprite> FromTexture(
        std::shared_ptr<Texture> texture, std::string name, std::optional<Rect> rect = std::nullopt);
    // A sprite over a picture the game paints itself (width x height RGBA pixels), painted now or,
    // when pictures are decoded on demand, the first time something needs its pixels.
    [[nodiscard]] static std::shared_ptr<Sprite> FromPainter(
        int width, int height, std::function<std::vector<uint8_t>()> paint, std::string name);
    // A window drawing on the CPU keeps copies of the pictures at its own scale, so their full pixels
    // are read from the file (or painted) only when something needs them: a screenshot at the
    // canvas's size, a copy at a new scale. Off by default, when every picture is decoded as it loads.
    static void SetDecodeOnDemand(bool onDemand);
    [[nodiscard]] static bool DecodesOnDemand();
    // One opaque white texel, for plain-colour quads that must still carry a texture.
    [[nodiscard]] static const std::shared_ptr<Texture>& WhiteTexture();
    [[nodiscard]] static bool IsPlaceholder(const Sprite& sprite);
    static void ClearCache();
};

} // namespace engine
