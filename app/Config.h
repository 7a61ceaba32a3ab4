#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The build settings of the game: config/default.json with an optional file merged over it key by
// key, so a test configuration names only what it changes.
class Config {
public:
    // Reads the default file and the override (when given). On failure returns nothing and sets error
    // to a message naming the file and the fault: text that is not JSON or nested too deep, or a
    // number too large to hold, a setting of the wrong kind or an unsafe address, named by its key.
    [[nodiscard]] static std::optional<Config> Load(const std::filesystem::path& defaults,
        const std::optional<std::filesystem::path>& overrides, std::string& error);
    [[nodiscard]] static Config FromJson(nlohmann::json root) { return Config(std::move(root)); }

    // Merges patch into target: objects member by member, anything else replaced. The patch's values
    // are moved, not copied.
    static void Merge(nlohmann::json& target, nlohmann::json patch);

    // A value by a path of member names ("ads/appKey"); the fallback when absent or of another kind,
    // and for Int a whole number past int's range too.
    [[nodiscard]] std::string Text(std::string_view path, std::string_view fallback = {}) const;
    [[nodiscard]] int Int(std::string_view path, int fallback = 0) const;
    [[nodiscard]] bool Bool(std::string_view path, bool fallback = false) const;
    [[nodiscard]] std::vector<std::string> TextList(std::string_view path) const;
    [[nodiscard]] const nlohmann::json& Root() const { return root; }

private:
    explicit Config(nlohmann::json root)
        : root(std::move(root))
    {
    }
    [[nodiscard]] const nlohmann::json* Find(std::string_view path) const;

    nlohmann::json root;
};

} // namespace app
