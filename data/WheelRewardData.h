#pragma once

#include "data/Prize.h"

#include <string>
#include <string_view>
#include <vector>

// One segment of the lucky wheel. The threshold adjustments find segments by `id`.
struct WheelRewardData {
    int id = 0;
    std::string type; // "gold", "amazon", "cash", "keys" or "empty"
    // `type` as read when the table was loaded; the wheel, the reel and the result panel go by it.
    PrizeKind kind = PrizeKind::Empty;
    int weight = 0;
    int reward = 0; // cents for "cash"
    int threshold = 0;
    std::vector<int> rate; // weights of the multipliers x1 to x5
    int region = 0;

    // Names the segment's prize, setting `type` and `kind` together; a name the wheel does not know
    // changes nothing and gives false.
    [[nodiscard]] bool SetType(std::string_view name);
};
