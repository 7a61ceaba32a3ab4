#pragma once

#include <span>
#include <string_view>

// Where the amount of each prize type is counted in the store. "gold" and "cash" count straight
// into the wallet.
struct PrizeCounter {
    std::string_view type;
    int (*read)();
    void (*write)(int);

    [[nodiscard]] static std::span<const PrizeCounter> All();
    // Nothing for a type outside the table (the match is exact and case-sensitive).
    [[nodiscard]] static const PrizeCounter* Find(std::string_view type);
};
