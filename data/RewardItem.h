#pragma once

#include <cstdint>

// Reward kinds as the reward fly knows them; the values are part of the stored and logged data.
enum class TYPE : int32_t {
    Cash = 0,
    AmazonToken = 1,
    Gold = 2,
    Keys = 3,
};

// One reward: `num` is in wallet units, so cents for cash.
struct RewardItem {
    TYPE type = TYPE::Cash;
    int32_t num = 0;

    bool operator==(const RewardItem&) const = default;
};
