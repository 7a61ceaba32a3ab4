#include "engine/backend/sdl/TtfFont.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace engine {

namespace {

constexpr int kPadding = 1; // keeps bilinear sampling of one glyph from reaching its neighbour

void LogOpenFailure(const std::filesystem::path& file)
{
    static std::set<std::filesystem::path> logged;
    if (logged.insert(file).second)
        Log::Error("Font file '{}' could not be opened ({}); its glyphs will be missing", file.string(),
            TTF_GetError());
}

} // namespace

TtfFont::TtfFont(int size, const std::vector<std::filesystem::path>& faceFiles)
    : pixelSize(std::max(1, size))
{
    for (const auto& file : faceFiles) {
        TTF_Font* face = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
        if (!face) {
            LogOpenFailure(file);
            continue;
        }
        faces.push_back(face);
    }
    if (faces.empty()) {
        ascent = pixelSize * 0.8f;
        lineHeight = pixelSize * 1.2f;
    } else {
        ascent = static_cast<float>(TTF_FontAscent(faces.front()));
        lineHeight = static_cast<float>(TTF_FontLineSkip(faces.front()));
    }
    int width = 256;
    while (width < pixelSize * 16 && width < 2048)
        width *= 2;
    atlas.width = width;
    atlas.height = 64;
    atlas.rgba.assign(static_cast<size_t>(atlas.width) * atlas.height * 4, 0);
}

TtfFont::~TtfFont()
{
    for (TTF_Font* face : faces)
        TTF_CloseFont(face);
}

const GlyphInfo& TtfFont::Glyph(char32_t codepoint)
{
    auto it = glyphs.find(codepoint);
    if (it == glyphs.end())
        it = glyphs.emplace(codepoint, Render(codepoint)).first;
    return it->second;
}

Vec2 TtfFont::Allocate(int width, int height)
{
    if (shelfX + width + kPadding > atlas.width) {
        shelfY += shelfHeight + kPadding;
        shelfX = 0;
        shelfHeight = 0;
    }
    int needed = shelfY + height + kPadding;
    if (needed > atlas.height) {
        // Rows are appended below, so every rectangle handed out keeps its pixels and position.
        while (atlas.height < needed)
            atlas.height *= 2;
        atlas.rgba.resize(static_cast<size_t>(atlas.width) * atlas.height * 4, 0);
    }
    Vec2 origin { static_cast<float>(shelfX), static_cast<float>(shelfY) };
    shelfX += width + kPadding;
    shelfHeight = std::max(shelfHeight, height);
    return origin;
}

GlyphInfo TtfFont::Render(char32_t codepoint)
{
    GlyphInfo info;
    info.atlas = &atlas;
    auto face = std::find_if(
        faces.begin(), faces.end(), [&](TTF_Font* f) { return TTF_GlyphIsProvided32(f, codepoint) != 0; });
    if (face == faces.end())
        return info;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(*face, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return info;
    info.found = true;
    info.advance = static_cast<float>(advance);

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(*face, codepoint, SDL_Color { 255, 255, 255, 255 });
    if (!rendered)
        return info;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface)
        return info;

    // The glyph is drawn into a line-high box whose top is the face's ascent above the baseline;
    // only its inked part goes into the atlas.
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    int left = surface->w, top = surface->h, right = -1, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            if (row[x * 4 + 3] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right >= left) {
        int width = right - left + 1;
        int height = bottom - top + 1;
        Vec2 origin = Allocate(width, height);
        for (int y = 0; y < height; ++y) {
            const uint8_t* source
                = pixels + static_cast<size_t>(top + y) * surface->pitch + static_cast<size_t>(left) * 4;
            uint8_t* target = atlas.rgba.data()
                + ((static_cast<size_t>(origin.y) + y) * atlas.width + static_cast<size_t>(origin.x)) * 4;
            std::memcpy(target, source, static_cast<size_t>(width) * 4);
        }
        ++atlas.version;
        int penOffset = std::max(0, -minX);
        info.atlasRect = { origin.x, origin.y, static_cast<float>(width), static_cast<float>(height) };
        info.size = { static_cast<float>(width), static_cast<float>(height) };
        info.bearing
            = { static_cast<float>(left - penOffset), static_cast<float>(top - TTF_FontAscent(*face)) };
    }
    SDL_FreeSurface(surface);
    return info;
}

} // namespace engine
