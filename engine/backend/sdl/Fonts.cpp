/*
 * Hands out fonts by pixel size and style, building one for each combination of font files and
 * size. Cache owns the fonts under their full list of files, and Handed is a shortcut of bare
 * pointers into it for the current files. Get tries the shortcut, then the cache, and builds a
 * font only when both miss. References from Get stay good until Clear.
 */
#include "engine/render/Fonts.h"

#include "engine/backend/sdl/TtfFont.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

namespace engine {

namespace {

Fonts::Files& CurrentFileSet()
{
    static Fonts::Files files;
    return files;
}

using FontKey = std::tuple<std::vector<std::filesystem::path>, int>;

std::map<FontKey, std::unique_ptr<TtfFont>>& Cache()
{
    static std::map<FontKey, std::unique_ptr<TtfFont>> cache;
    return cache;
}

// The font last handed out for each size and style under the current files, so that a label asking
// every frame finds its font without building the faces' key again.
std::unordered_map<int64_t, Font*>& Handed()
{
    static std::unordered_map<int64_t, Font*> handed;
    return handed;
}

int64_t HandedKey(int pixelSize, FontStyle style)
{
    // Four slots per size keep keys apart while style values stay within 0 to 3: size 20 with
    // style 2 gives 82, size 21 with style 0 gives 84.
    return static_cast<int64_t>(pixelSize) * 4 + static_cast<int>(style);
}

bool EnsureTtf()
{
    if (TTF_WasInit())
        return true;
    if (TTF_Init() == 0)
        return true;
    static bool logged = false;
    if (!logged)
        Log::Error("The font library could not start: {}", TTF_GetError());
    logged = true;
    return false;
}

} // namespace

Font& Fonts::Get(int pixelSize, FontStyle style)
{
    auto& handed = Handed();
    int64_t handedKey = HandedKey(pixelSize, style);
    if (auto found = handed.find(handedKey); found != handed.end())
        return *found->second;
    const Files& files = CurrentFileSet();
    std::vector<std::filesystem::path> faces;
    if (style == FontStyle::Display)
        faces = { files.display, files.bold };
    else
        faces = { style == FontStyle::Bold ? files.bold : files.regular };
    faces.insert(faces.end(), files.fallbacks.begin(), files.fallbacks.end());
    FontKey key { faces, pixelSize };
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end()) {
        // The key already holds its own copy of the faces, so a font built without any is still
        // cached under the full list.
        if (!EnsureTtf())
            faces.clear();
        it = cache.emplace(std::move(key), std::make_unique<TtfFont>(pixelSize, faces)).first;
    }
    handed.emplace(handedKey, it->second.get());
    return *it->second;
}

// Only the shortcut is dropped: fonts of the earlier files stay owned by Cache, so references to
// them hold and switching back finds them again.
void Fonts::SetFiles(Files files)
{
    CurrentFileSet() = std::move(files);
    Handed().clear();
}

const Fonts::Files& Fonts::CurrentFiles()
{
    return CurrentFileSet();
}

void Fonts::Clear()
{
    Handed().clear();
    Cache().clear();
}

} // namespace engine
