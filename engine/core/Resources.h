#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Loads resources by path under the assets root, the way the game names them: without an
// extension ("Solitaire/Table/CollectList", "Solitaire/Cards/104"). A path that would leave the
// root (absolute, "..", a link pointing outside) is refused and logged.
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    [[nodiscard]] static const std::filesystem::path& Root();

    // The file for a resource path, trying the given extensions in order (".json", ".txt" for texts).
    [[nodiscard]] static std::optional<std::filesystem::path> Resolve(
        std::string_view path, std::initializer_list<std::string_view> extensions);
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);
};

} // namespace engine
