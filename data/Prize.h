#pragma once

#include "data/RewardItem.h"

#include <optional>
#include <string_view>

struct WheelRewardData;

// The kinds of wheel prize; the wheel's table names them "gold", "amazon", "cash", "keys", "empty".
enum class PrizeKind { Gold, Amazon, Cash, Keys, Empty };

// A wheel prize on its way to the wallet: its kind, its amount (cents for cash) and the multiplier
// drawn on the reel.
struct Prize {
    PrizeKind kind = PrizeKind::Empty;
    int amount = 0;
    int multiple = 1;

    [[nodiscard]] static Prize Of(const WheelRewardData& segment, int multiple = 1);
    [[nodiscard]] static std::optional<PrizeKind> KindNamed(std::string_view name);
    [[nodiscard]] static std::string_view NameOf(PrizeKind kind);
    // The wallet the kind pays into; none for an empty segment.
    [[nodiscard]] static std::optional<TYPE> WalletOf(PrizeKind kind);
    // The first of the two segment ids the threshold adjustments know the kind by (the other is 4 more);
    // 0 for an empty segment, which may take any other id.
    [[nodiscard]] static int FirstIdOf(PrizeKind kind);

    [[nodiscard]] long long Total() const { return static_cast<long long>(amount) * multiple; }
};
