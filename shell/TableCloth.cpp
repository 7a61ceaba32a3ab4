/*
 * Supplies the table backgrounds, painting them in memory while the picture file matches the
 * generator's record and reading the file otherwise. Load maps the path to a theme, looks in its
 * cache and then asks PaintsFor, which compares the file's size and fingerprint with the record. A
 * missing record, a missing entry or a mismatch each lead to ordinary loading.
 */
#include "shell/TableCloth.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprites.h"
#include "paint/ClothPainter.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>

// The game and the generator paint the same cloth.
static_assert(TableCloth::kWidth == artgen::cloth::kWidth && TableCloth::kHeight == artgen::cloth::kHeight
    && TableCloth::kThemes == artgen::cloth::kThemes);

namespace {

struct Fingerprints {
    std::map<std::string, std::pair<uintmax_t, uint64_t>> files; // name: size, fingerprint
};

// The generator's record of the table pictures it wrote: "Table1 <bytes> <fingerprint in hex>".
Fingerprints ReadFingerprints()
{
    Fingerprints result;
    auto text = engine::Resources::LoadText("Solitaire/Sprites/TableCloth");
    if (!text)
        return result;
    std::istringstream lines(*text);
    std::string name;
    uintmax_t size = 0;
    std::string hex;
    // Reading stops at the first entry that lacks a field or has a size that is no number; entries
    // before it are kept.
    while (lines >> name >> size >> hex)
        result.files[name] = { size, std::stoull(hex, nullptr, 16) };
    return result;
}

bool IsGeneratorsPicture(const std::filesystem::path& file, const std::string& name)
{
    auto record = ReadFingerprints().files;
    auto it = record.find(name);
    std::error_code error;
    // The size is compared first, so a file of another length is refused without being read.
    if (it == record.end() || std::filesystem::file_size(file, error) != it->second.first || error)
        return false;
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(it->second.first);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short read leaves the stream failed, which also counts as no match.
    return in && TableCloth::Fingerprint(bytes) == it->second.second;
}

constexpr std::string_view kFolder = "Solitaire/Sprites/";

// 0 to 2 for the paths of the three table pictures, -1 for any other.
int ThemeOf(std::string_view resourcePath)
{
    // Themes count from 0 but file names from 1, so "Table1" is theme 0. The whole path must
    // match: "Table10" gives -1.
    for (int i = 0; i < TableCloth::kThemes; ++i)
        if (resourcePath == std::string(kFolder) + "Table" + std::to_string(i + 1))
            return i;
    return -1;
}

} // namespace

std::vector<uint8_t> TableCloth::Paint(int theme)
{
    return artgen::cloth::PaintRgba8(theme);
}

uint64_t TableCloth::Fingerprint(const std::vector<uint8_t>& bytes)
{
    return artgen::cloth::Fingerprint(bytes.data(), bytes.size());
}

bool TableCloth::PaintsFor(std::string_view resourcePath)
{
    if (ThemeOf(resourcePath) < 0)
        return false;
    auto file = engine::Resources::Resolve(resourcePath, { ".png" });
    // ThemeOf has confirmed the folder prefix, so cutting it off is valid; ".../Table1" is looked
    // up in the record as "Table1.png".
    return file && IsGeneratorsPicture(*file, std::string(resourcePath.substr(kFolder.size())) + ".png");
}

std::shared_ptr<engine::Sprite> TableCloth::Load(std::string_view resourcePath)
{
    int theme = ThemeOf(resourcePath);
    if (theme < 0)
        return engine::Sprites::Load(resourcePath);
    static std::map<std::string, std::shared_ptr<engine::Sprite>> painted;
    // The assets root is part of the key, so the same path under another root gets its own check
    // and sprite.
    std::string key = engine::Resources::Root().string() + '\n' + std::string(resourcePath);
    if (auto it = painted.find(key); it != painted.end())
        return it->second;
    // The file is checked only until its sprite has been painted; a picture replaced after that is
    // not noticed during the run.
    if (!PaintsFor(resourcePath))
        return engine::Sprites::Load(resourcePath);
    auto sprite = engine::Sprites::FromPainter(
        kWidth, kHeight, [theme] { return Paint(theme); }, std::string(resourcePath));
    painted.emplace(std::move(key), sprite);
    return sprite;
}
