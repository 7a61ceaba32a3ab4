#pragma once

#include "engine/store/KeyValueStore.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace engine {

// A count kept in the player's store, read into the range the game can count in. A value edited or
// damaged out of it (a negative balance, a number no sum of the game's can hold) reads as the nearest
// sound one, and the log says so once for each key and value, not at every read.
[[nodiscard]] int64_t ReadStoredCount(const KeyValueStore& store, std::string_view key, int64_t defaultValue,
    int64_t most = std::numeric_limits<int32_t>::max(), int64_t least = 0);

} // namespace engine
