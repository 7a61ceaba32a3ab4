#pragma once

#include "engine/text/Json.h"

#include <cstdint>
#include <string>

namespace NetAndNoti {

// The "data" of a level-pass report; the server reads the members in this order.
struct LevelEventData {
    std::string level_type;
    int32_t score = 0;
    int32_t level_index = 0;
    bool is_boss = false;
};

LK_JSON_RECORD(LevelEventData, level_type, score, level_index, is_boss)

} // namespace NetAndNoti
