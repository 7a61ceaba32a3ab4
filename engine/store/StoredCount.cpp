#include "engine/store/StoredCount.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <map>
#include <string>

namespace engine {

int64_t ReadStoredCount(
    const KeyValueStore& store, std::string_view key, int64_t defaultValue, int64_t most, int64_t least)
{
    int64_t value = store.GetInt(key, defaultValue);
    if (value >= least && value <= most)
        return value;
    // The getters run every frame for some labels; one line per damaged value is enough to find it.
    static std::map<std::string, int64_t, std::less<>> told;
    auto found = told.find(key);
    if (found == told.end() || found->second != value) {
        told.insert_or_assign(std::string(key), value);
        Log::Warn("The stored {} is {}, outside {} to {}; it reads as {}", key, value, least, most,
            std::clamp(value, least, most));
    }
    return std::clamp(value, least, most);
}

} // namespace engine
