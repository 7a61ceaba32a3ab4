/*
 * Reads the game's JSON settings, checks them and answers lookups by path. Load takes the default
 * file and then the optional override through ReadJsonFile, which tests the text's shape, parses
 * it and compares it with the kSettings table; Merge then lays the override over the defaults.
 * Since each file is checked before merging, a message names the file that holds the fault. The
 * getters share FindPath with the checks and fall back quietly, because a Config can also be built
 * from JSON that never went through them.
 */
#include "app/Config.h"

#include "backend/NetConfig.h"
#include "data/GameSettings.h"
#include "engine/text/Json.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <utility>

namespace app {

namespace {

enum class Kind { Object, Text, TextList, Bool, Number };

// One row of the table below. A check may be given only for Text and TextList, since CheckSettings
// treats a value that has one as either a text or a list of texts.
struct Setting {
    std::string_view path;
    Kind kind;
    // What is wrong with a text value; nothing when it is fine.
    std::optional<std::string> (*check)(std::string_view) = nullptr;
};

std::optional<std::string> CheckBackendUrl(std::string_view url)
{
    return NetAndNoti::NetConfig::CheckUrl(url);
}

// Every setting the game reads; a file may leave any out, but one it names must be of this kind.
const Setting kSettings[] = {
    { "app", Kind::Object },
    { "app/identifier", Kind::Text },
    { "app/version", Kind::Text },
    { "backend", Kind::Object },
    { "backend/urls", Kind::TextList, &CheckBackendUrl },
    { "ads", Kind::Object },
    { "ads/appKey", Kind::Text },
    { "ads/rewarded", Kind::Text },
    { "ads/interstitial", Kind::Text },
    { "ads/video_s", Kind::Number },
    { "feedback", Kind::Object },
    { "feedback/address", Kind::Text, &GameSettings::CheckFeedbackAddress },
    { "storePage", Kind::Object },
    { "storePage/host", Kind::Text, &GameSettings::CheckStorePageHost },
    { "packB", Kind::Bool },
};

// The words complete the phrase "must be ..." in CheckSettings.
const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Object:
        return "an object";
    case Kind::Text:
        return "a text";
    case Kind::TextList:
        return "a list of texts";
    case Kind::Bool:
        return "true or false";
    case Kind::Number:
        return "a number";
    }
    return "";
}

bool IsKind(const nlohmann::json& value, Kind kind)
{
    switch (kind) {
    case Kind::Object:
        return value.is_object();
    case Kind::Text:
        return value.is_string();
    case Kind::TextList:
        // all_of is true for an empty list, so [] passes as a list of texts.
        return value.is_array() && std::all_of(value.begin(), value.end(), [](const nlohmann::json& item) {
            return item.is_string();
        });
    case Kind::Bool:
        return value.is_boolean();
    case Kind::Number:
        return value.is_number();
    }
    return false;
}

std::string Described(const nlohmann::json& value)
{
    if (value.is_array())
        return "a list holding something else";
    if (value.is_object())
        return "an object";
    // A number given for app/version thus reads: "app/version" must be a text, but it is a number.
    return std::string("a ") + value.type_name();
}

// Walks down one member name at a time: "ads/appKey" looks up "ads" in the root, then "appKey" in
// what it found. An empty path gives the root. A member holding JSON null is still found, so only
// a missing one, or one below something that is not an object, gives nullptr.
const nlohmann::json* FindPath(const nlohmann::json& root, std::string_view path)
{
    const nlohmann::json* node = &root;
    while (!path.empty()) {
        size_t slash = path.find('/');
        auto key = std::string(path.substr(0, slash));
        // Looking up an absent key with [] on a const object is undefined, hence the contains()
        // test.
        if (!node->is_object() || !node->contains(key))
            return nullptr;
        node = &(*node)[key];
        // The last name has no slash after it, and npos + 1 wraps to 0, which would start the path
        // over instead of ending the loop.
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
    }
    return node;
}

// A value the player wrote, fit to repeat in a message: control characters escaped, the length capped.
std::string Quoted(std::string_view text)
{
    // The cut comes before the escaping, so the limit counts bytes of the original text and the
    // escaped form may be longer.
    std::string shown = NetAndNoti::NetConfig::Shown(text.substr(0, 120));
    return "'" + shown + (text.size() > 120 ? "...'" : "'");
}

// Returns the first problem in table order. Keys outside the table pass unnoticed. A parent of the
// wrong kind is caught only by its own row, as FindPath finds nothing beneath it.
std::optional<std::string> CheckSettings(const nlohmann::json& root)
{
    for (const Setting& setting : kSettings) {
        const nlohmann::json* value = FindPath(root, setting.path);
        if (!value)
            continue;
        if (!IsKind(*value, setting.kind))
            return fmt::format(
                "\"{}\" must be {}, but it is {}", setting.path, KindName(setting.kind), Described(*value));
        if (!setting.check)
            continue;
        if (value->is_string()) {
            if (auto problem = setting.check(value->get_ref<const std::string&>()))
                return fmt::format(
                    "\"{}\" {}: {}", setting.path, *problem, Quoted(value->get_ref<const std::string&>()));
            continue;
        }
        for (size_t i = 0; i < value->size(); ++i) {
            const auto& item = (*value)[i].get_ref<const std::string&>();
            // Items are counted from 1 in this message, so the first address is item 1, unlike the
            // places KeyPath gives.
            if (auto problem = setting.check(item))
                return fmt::format("\"{}\" item {} {}: {}", setting.path, i + 1, *problem, Quoted(item));
        }
    }
    return std::nullopt;
}

// Follows the parser through the text, so that a fault found inside a value (a number past a
// double's range) can be named by its key rather than only by the file.
class KeyPath {
public:
    // Keeps one level for each object or list still open. The number that makes the parser throw
    // never arrives as a value event, so the levels still point at it when the error is caught.
    bool Follow(nlohmann::json::parse_event_t event, const nlohmann::json& parsed)
    {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
            levels.push_back({});
            break;
        case Event::array_start:
            levels.push_back({ true, {}, 0 });
            break;
        case Event::key:
            // Stays in place while the member's value is read, until the next key replaces it.
            levels.back().key = parsed.get<std::string>();
            break;
        case Event::object_end:
        case Event::array_end:
            // The closed level must go first, so that the finished object or list is counted as an
            // item of the list around it.
            levels.pop_back();
            CountItem();
            break;
        case Event::value:
            CountItem();
            break;
        }
        // Returning false would make the parser drop the value.
        return true;
    }

    // Member names joined by '/', list items by their place from 0: "ads/video_s", "backend/urls[2]".
    [[nodiscard]] std::string Text() const
    {
        std::string path;
        for (const Level& level : levels) {
            // The count of finished items is also the place, from 0, of the one being read: after
            // two whole items the fault is in [2].
            if (level.isList)
                path += fmt::format("[{}]", level.items);
            else
                path += (path.empty() ? "" : "/") + level.key;
        }
        return path;
    }

private:
    struct Level {
        bool isList = false;
        std::string key;
        size_t items = 0;
    };

    // Only lists count; inside an object the key already tells the place.
    void CountItem()
    {
        if (!levels.empty() && levels.back().isList)
            ++levels.back().items;
    }

    std::vector<Level> levels;
};

// nlohmann names the number it could not hold between quotes: "number overflow parsing '1e999'".
std::string NumberIn(std::string_view message)
{
    size_t first = message.find('\'');
    size_t last = message.rfind('\'');
    // A message with no quotes, or with a single one, gives an empty text.
    if (first == std::string_view::npos || last <= first)
        return {};
    return std::string(message.substr(first + 1, last - first - 1));
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, std::string& error)
{
    // Binary mode leaves line ends as stored, so the byte positions in messages match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the configuration file '" + file.string() + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    if (auto fault = engine::Json::FindShapeFault(content)) {
        error = fmt::format("the configuration file '{}' is not valid JSON at byte {}: {}", file.string(),
            fault->byte + 1, fault->detail);
        return std::nullopt;
    }
    // Declared outside the try block because the out_of_range handler reads it after the parse has
    // been abandoned.
    KeyPath path;
    try {
        nlohmann::json value = nlohmann::json::parse(
            content, [&path](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
                return path.Follow(event, parsed);
            });
        // A bare list or number is valid JSON but has no members to look up or merge.
        if (!value.is_object()) {
            error = "the configuration file '" + file.string() + "' must hold a JSON object";
            return std::nullopt;
        }
        if (auto problem = CheckSettings(value)) {
            error = "the configuration file '" + file.string() + "': " + *problem;
            return std::nullopt;
        }
        return value;
    } catch (const nlohmann::json::parse_error& e) {
        error = "the configuration file '" + file.string() + "' is not valid JSON at byte "
            + std::to_string(e.byte) + ": " + e.what();
        return std::nullopt;
    } catch (const nlohmann::json::out_of_range& e) {
        // The only fault nlohmann finds inside a well-formed text: a number no double can hold.
        std::string key = path.Text();
        // The key is empty when the number is the whole text, with no object or list open around
        // it.
        error
            = fmt::format("the configuration file '{}': {} is a number too large to hold: {}", file.string(),
                key.empty() ? std::string("its value") : "\"" + key + "\"", Quoted(NumberIn(e.what())));
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // This handler must stay last: its type is the base of the two above, and placed earlier
        // it would take their errors.
        error = "the configuration file '" + file.string() + "' cannot be read: " + e.what();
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
        // ReadJsonFile has made sure that both are objects, so the top level is merged rather than
        // replaced.
        Merge(*root, std::move(*patch));
    }
    return Config(std::move(*root));
}

void Config::Merge(nlohmann::json& target, nlohmann::json patch)
{
    if (!target.is_object() || !patch.is_object()) {
        // Lists are replaced whole, and a null in the patch overwrites the value instead of
        // removing the key.
        target = std::move(patch);
        return;
    }
    // target[key] creates a null member when the key is new, and the branch above then replaces
    // it. With {"ads":{"appKey":"a","video_s":5}} and the patch {"ads":{"video_s":9}}, only
    // video_s changes.
    for (auto it = patch.begin(); it != patch.end(); ++it)
        Merge(target[it.key()], std::move(it.value()));
}

// The pointer leads into root, so it must not outlive this Config or a change to it.
const nlohmann::json* Config::Find(std::string_view path) const
{
    return FindPath(root, path);
}

std::string Config::Text(std::string_view path, std::string_view fallback) const
{
    const nlohmann::json* v = Find(path);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

int Config::Int(std::string_view path, int fallback) const
{
    const nlohmann::json* v = Find(path);
    // Any number stored as floating point gives the fallback, even 5.0.
    if (!v || !v->is_number_integer())
        return fallback;
    // Read as int, a number past its range would come back as some other number.
    if (v->is_number_unsigned())
        return std::in_range<int>(v->get<uint64_t>()) ? static_cast<int>(v->get<uint64_t>()) : fallback;
    // Reached for negative numbers when the JSON was parsed from text, since the parser stores the
    // others as unsigned.
    return std::in_range<int>(v->get<int64_t>()) ? static_cast<int>(v->get<int64_t>()) : fallback;
}

bool Config::Bool(std::string_view path, bool fallback) const
{
    const nlohmann::json* v = Find(path);
    // A 0, a 1 or the text "true" is not a boolean and gives the fallback.
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::vector<std::string> Config::TextList(std::string_view path) const
{
    std::vector<std::string> list;
    if (const nlohmann::json* v = Find(path); v && v->is_array()) {
        for (const auto& item : *v) {
            // Items of other kinds are left out one by one, so the list can be shorter than the
            // JSON array.
            if (item.is_string())
                list.push_back(item.get<std::string>());
        }
    }
    return list;
}

} // namespace app
