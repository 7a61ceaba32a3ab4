#pragma once

#include <cstdint>

// The ad front's door to the offerwall's credits (the player's "stars"): every credit notification
// is paid into the offerwall ledger through here.
class OfferwallCredits {
public:
    OfferwallCredits() = delete;

    static constexpr const char* kTotalCreditsKey = "TotalCredits";

    [[nodiscard]] static int TotalCredits();
    // Adds n credits to the ledger; a negative n, or one the balance cannot hold, adds nothing.
    static void AddTotalCredits(int64_t n);
};
