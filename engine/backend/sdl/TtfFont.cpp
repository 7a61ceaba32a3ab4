#include "engine/backend/sdl/TtfFont.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <map>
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

// One open face per font file, shared by every size: each open face holds its own copy of the file's
// tables, so a face per size would cost the same again for each size a label asks for. A font sets
// the face to its size before it measures or draws.
struct SharedFace {
    TTF_Font* font = nullptr;
    int size = 0;
    int users = 0;
};

// Never destroyed: the fonts cached by size may be torn down after it at exit.
std::map<std::filesystem::path, SharedFace>& SharedFaces()
{
    static auto* faces = new std::map<std::filesystem::path, SharedFace>;
    return *faces;
}

TTF_Font* OpenShared(const std::filesystem::path& file, int pixelSize)
{
    auto& shared = SharedFaces();
    auto it = shared.find(file);
    if (it == shared.end()) {
        TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
        if (!font)
            return nullptr;
        it = shared.emplace(file, SharedFace { font, pixelSize, 0 }).first;
    }
    ++it->second.users;
    return it->second.font;
}

void ReleaseShared(const std::filesystem::path& file)
{
    auto& shared = SharedFaces();
    auto it = shared.find(file);
    if (it == shared.end() || --it->second.users > 0)
        return;
    TTF_CloseFont(it->second.font);
    shared.erase(it);
}

bool SetSharedSize(const std::filesystem::path& file, int pixelSize)
{
    auto& shared = SharedFaces();
    auto it = shared.find(file);
    if (it == shared.end())
        return false;
    if (it->second.size != pixelSize) {
        if (TTF_SetFontSize(it->second.font, pixelSize) != 0)
            return false;
        it->second.size = pixelSize;
    }
    return true;
}

} // namespace

TtfFont::TtfFont(int size, const std::vector<std::filesystem::path>& faceFiles)
    : pixelSize(std::max(1, size))
    , files(faceFiles)
    , faces(faceFiles.size(), nullptr)
    , tried(faceFiles.size(), false)
{
    // The first face that opens sets the line metrics.
    TTF_Font* first = nullptr;
    for (size_t i = 0; i < files.size() && !first; ++i)
        first = Face(i);
    if (!first) {
        ascent = pixelSize * 0.8f;
        lineHeight = pixelSize * 1.2f;
    } else {
        ascent = static_cast<float>(TTF_FontAscent(first));
        lineHeight = static_cast<float>(TTF_FontLineSkip(first));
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
    for (size_t i = 0; i < faces.size(); ++i) {
        if (faces[i])
            ReleaseShared(files[i]);
    }
}

TTF_Font* TtfFont::Face(size_t index)
{
    if (!tried[index]) {
        tried[index] = true;
        faces[index] = OpenShared(files[index], pixelSize);
        if (!faces[index])
            LogOpenFailure(files[index]);
    }
    if (!faces[index] || !SetSharedSize(files[index], pixelSize))
        return nullptr;
    return faces[index];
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
    TTF_Font* provider = nullptr;
    for (size_t i = 0; i < files.size() && !provider; ++i) {
        TTF_Font* candidate = Face(i);
        if (candidate && TTF_GlyphIsProvided32(candidate, codepoint) != 0)
            provider = candidate;
    }
    if (!provider)
        return info;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(provider, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
        return info;
    info.found = true;
    info.advance = static_cast<float>(advance);

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(provider, codepoint, SDL_Color { 255, 255, 255, 255 });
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
            = { static_cast<float>(left - penOffset), static_cast<float>(top - TTF_FontAscent(provider)) };
    }
    SDL_FreeSurface(surface);
    return info;
}

} // namespace engine
