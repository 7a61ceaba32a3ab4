#include "engine/render/Fonts.h"

#include "engine/backend/sdl/TtfFont.h"
#include "engine/core/Log.h"

#include <map>
#include <memory>
#include <tuple>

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
        if (!EnsureTtf())
            faces.clear();
        it = cache.emplace(std::move(key), std::make_unique<TtfFont>(pixelSize, faces)).first;
    }
    return *it->second;
}

void Fonts::SetFiles(Files files)
{
    CurrentFileSet() = std::move(files);
}

const Fonts::Files& Fonts::CurrentFiles()
{
    return CurrentFileSet();
}

void Fonts::Clear()
{
    Cache().clear();
}

} // namespace engine
