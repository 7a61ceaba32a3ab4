/*
 * Turns resource paths, ready textures and paint functions into shared sprites. A path goes
 * through a process-wide cache first, then is resolved to a PNG whose size, and pixels unless
 * decoding is on demand, fill a new texture; FromTexture wraps the result. Textures from files and
 * painters also carry a source function that yields their pixels again. The on-demand flag is read
 * as each texture is made, so it has to be set before loading.
 */
#include "engine/render/Sprites.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/PngFile.h"

#include <unordered_map>

namespace engine {

namespace {

std::unordered_map<std::string, std::shared_ptr<Sprite>>& Cache()
{
    static std::unordered_map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

std::shared_ptr<Texture> OnePixel(uint8_t r, uint8_t g, uint8_t b)
{
    auto texture = std::make_shared<Texture>();
    texture->width = 1;
    texture->height = 1;
    texture->rgba = { r, g, b, 255 };
    return texture;
}

bool& OnDemand()
{
    static bool onDemand = false;
    return onDemand;
}

const std::shared_ptr<Texture>& MagentaTexture()
{
    static std::shared_ptr<Texture> magenta = OnePixel(255, 0, 255);
    return magenta;
}

} // namespace

// The newline in the key keeps root and path apart: without it, "a" with "bc" and "ab" with "c"
// would share an entry.
std::shared_ptr<Sprite> Sprites::Load(std::string_view resourcePath)
{
    // The same path under another assets root is another picture.
    std::string key = Resources::Root().string() + '\n' + std::string(resourcePath);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    std::shared_ptr<Sprite> sprite;
    auto file = Resources::Resolve(resourcePath, { ".png" });
    if (!file) {
        Log::Error("Picture '{}' not found under {}; showing a placeholder", resourcePath,
            Resources::Root().string());
    } else if (auto image = OnDemand() ? PngFile::ReadSize(*file) : PngFile::Read(*file)) {
        auto texture = std::make_shared<Texture>();
        texture->width = image->width;
        texture->height = image->height;
        texture->rgba = std::move(image->rgba);
        // Captures the path and size by value, not the texture, which would otherwise own itself
        // through its source and never be freed. An empty vector means the pixels could not be
        // had.
        texture->source = [path = *file, width = image->width, height = image->height] {
            auto again = PngFile::Read(path);
            if (!again)
                return std::vector<uint8_t> {};
            // A file replaced by a picture of another size cannot stand in for this one.
            if (again->width != width || again->height != height) {
                Log::Error("Picture '{}' is now {}x{}, not {}x{} as it was loaded; not shown", path.string(),
                    again->width, again->height, width, height);
                return std::vector<uint8_t> {};
            }
            return std::move(again->rgba);
        };
        sprite = FromTexture(std::move(texture), std::string(resourcePath));
    } else {
        Log::Error("Picture '{}' is unreadable; showing a placeholder", resourcePath);
    }
    if (!sprite)
        sprite = FromTexture(MagentaTexture(), std::string(resourcePath));
    // Placeholders are cached too, so a failed path is logged once and a file added later is not
    // seen until ClearCache.
    cache.emplace(std::move(key), sprite);
    return sprite;
}

std::shared_ptr<Sprite> Sprites::FromTexture(
    std::shared_ptr<Texture> texture, std::string name, std::optional<Rect> rect)
{
    auto sprite = std::make_shared<Sprite>();
    // Read the size before the texture is moved away below. A 200x300 texture without a rect gives
    // { 0, 0, 200, 300 }; a null one leaves the sprite's default rect.
    if (texture)
        sprite->rect = rect.value_or(
            Rect { 0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height) });
    sprite->texture = std::move(texture);
    sprite->name = std::move(name);
    return sprite;
}

std::shared_ptr<Sprite> Sprites::FromPainter(
    int width, int height, std::function<std::vector<uint8_t>()> paint, std::string name)
{
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    if (!OnDemand())
        texture->rgba = paint();
    // Kept in both modes, so paint may run more than once and should give the same width x height
    // picture each time.
    texture->source = std::move(paint);
    return FromTexture(std::move(texture), std::move(name));
}

void Sprites::SetDecodeOnDemand(bool onDemand)
{
    OnDemand() = onDemand;
}

bool Sprites::DecodesOnDemand()
{
    return OnDemand();
}

const std::shared_ptr<Texture>& Sprites::WhiteTexture()
{
    static std::shared_ptr<Texture> white = OnePixel(255, 255, 255);
    return white;
}

bool Sprites::IsPlaceholder(const Sprite& sprite)
{
    // Compares the shared texture's identity, not its colour, so a real magenta picture is no
    // placeholder.
    return sprite.texture == MagentaTexture();
}

void Sprites::ClearCache()
{
    // Sprites still held elsewhere stay alive; the next Load of their path makes a separate one.
    Cache().clear();
}

} // namespace engine
