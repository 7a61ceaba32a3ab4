#pragma once

#include <string>
#include <vector>

// One segment of the lucky wheel. The threshold adjustments find segments by `id`.
struct WheelRewardData {
    int id = 0;
    std::string type; // "gold", "amazon", "cash", "keys" or "empty"
    int weight = 0;
    int reward = 0; // cents for "cash"
    int threshold = 0;
    std::vector<int> rate; // weights of the multipliers x1 to x5
    int region = 0;
};
