#include "app/Config.h"

#include <fstream>
#include <sstream>

namespace app {

namespace {

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the configuration file '" + file.string() + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        nlohmann::json value = nlohmann::json::parse(text.str());
        if (!value.is_object()) {
            error = "the configuration file '" + file.string() + "' must hold a JSON object";
            return std::nullopt;
        }
        return value;
    } catch (const nlohmann::json::parse_error& e) {
        error = "the configuration file '" + file.string() + "' is not valid JSON at byte "
            + std::to_string(e.byte) + ": " + e.what();
        return std::nullopt;
    }
}

} // namespace

std::optional<Config> Config::Load(const std::filesystem::path& defaults,
    const std::optional<std::filesystem::path>& overrides, std::string& error)
{
    auto root = ReadJsonFile(defaults, error);
    if (!root)
        return std::nullopt;
    if (overrides) {
        auto patch = ReadJsonFile(*overrides, error);
        if (!patch)
            return std::nullopt;
        Merge(*root, *patch);
    }
    return Config(std::move(*root));
}

void Config::Merge(nlohmann::json& target, const nlohmann::json& patch)
{
    if (!target.is_object() || !patch.is_object()) {
        target = patch;
        return;
    }
    for (auto it = patch.begin(); it != patch.end(); ++it)
        Merge(target[it.key()], it.value());
}

const nlohmann::json* Config::Find(std::string_view path) const
{
    const nlohmann::json* node = &root;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string key(path.substr(0, slash));
        if (!node->is_object() || !node->contains(key))
            return nullptr;
        node = &(*node)[key];
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
    }
    return node;
}

std::string Config::Text(std::string_view path, std::string_view fallback) const
{
    const nlohmann::json* v = Find(path);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

int Config::Int(std::string_view path, int fallback) const
{
    const nlohmann::json* v = Find(path);
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

bool Config::Bool(std::string_view path, bool fallback) const
{
    const nlohmann::json* v = Find(path);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::vector<std::string> Config::TextList(std::string_view path) const
{
    std::vector<std::string> list;
    if (const nlohmann::json* v = Find(path); v && v->is_array()) {
        for (const auto& item : *v) {
            if (item.is_string())
                list.push_back(item.get<std::string>());
        }
    }
    return list;
}

} // namespace app
