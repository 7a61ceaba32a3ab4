#pragma once

// The offerwall's credits (the player's "stars"), kept in the store under "TotalCredits" where the
// offerwall ledger reads them. The ad front pays every credit notification in here, so none is lost
// while the ledger's own panels are not in the game yet.
class OfferwallCredits {
public:
    OfferwallCredits() = delete;

    static constexpr const char* kTotalCreditsKey = "TotalCredits";

    [[nodiscard]] static int TotalCredits();
    // Stores the current credits plus n, held within the range a 32-bit balance can show.
    static void AddTotalCredits(int n);
};
