/*
 * Finds asset files by extensionless path below one process-wide root and reads them as text. A
 * path is first checked by its parts, then tried with each extension, and the file found is
 * checked again after its links are resolved. Refused paths are logged, while a file that is
 * simply absent gives an empty result without a log line.
 */
#include "engine/core/Resources.h"

#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::filesystem::path& RootPath()
{
    static std::filesystem::path root = "assets";
    return root;
}

// Both paths must be canonical, as this compares text only. The slash test keeps "/data/assets2/x"
// from passing as inside "/data/assets".
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& candidate)
{
    const auto& rootText = root.native();
    auto text = candidate.native();
    return text.size() > rootText.size() && text.compare(0, rootText.size(), rootText) == 0
        && text[rootText.size()] == '/';
}
} // namespace

void Resources::SetRoot(std::filesystem::path root)
{
    std::error_code error;
    // The root is stored in canonical form because IsInside compares it with canonical candidates.
    auto canonical = std::filesystem::weakly_canonical(root, error);
    RootPath() = error ? std::move(root) : canonical;
}

const std::filesystem::path& Resources::Root()
{
    return RootPath();
}

std::optional<std::filesystem::path> Resources::Resolve(
    std::string_view path, std::initializer_list<std::string_view> extensions)
{
    std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute()) {
        Log::Error("Resource path '{}' refused: it must be relative to the assets folder", path);
        return std::nullopt;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            Log::Error("Resource path '{}' refused: it leaves the assets folder", path);
            return std::nullopt;
        }
    }
    std::error_code error;
    for (std::string_view extension : extensions) {
        std::filesystem::path candidate = RootPath() / relative;
        // Appends to the file name without a separator, so "Cards/104" becomes "Cards/104.json";
        // the / operator would add a new path part.
        candidate += std::string(extension);
        if (!std::filesystem::is_regular_file(candidate, error))
            continue;
        auto resolved = std::filesystem::weakly_canonical(candidate, error);
        if (error || !IsInside(RootPath(), resolved)) {
            Log::Error("Resource path '{}' refused: it leads outside the assets folder", path);
            return std::nullopt;
        }
        return resolved;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    // The empty extension comes last, so a name that already carries its extension still resolves.
    auto file = Resolve(path, { ".json", ".txt", "" });
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("Resource '{}' could not be read", file->string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace engine
