#pragma once

#include "data/RewardItem.h"

#include <cstdint>
#include <string_view>

// Rewards on their way to the wallet. A reward is written here, durably, before its fly starts, and
// moves into the wallet when the fly lands, in the same commit that takes it off the list; what a
// killed game left here is paid at the next start. So a reward once won is paid exactly once. A prize
// counted at once (PayPrize) needs no record; only one the disk refused waits here, in memory.
class RewardLedger {
public:
    RewardLedger() = delete;

    // Records a reward whose fly is starting and returns its ticket (0 for nothing to pay). When
    // the disk refuses the record the reward is still kept, in memory, and paid when it lands.
    [[nodiscard]] static int Add(RewardItem reward);
    // Pays the ticket's reward into its balance. True when it is paid now or was paid before; false
    // when the disk refused it, and then it stays pending for SettleWaiting or the next start.
    static bool Settle(int ticket);
    // Credits a prize shown at once (a key box, the balloon): num of a prize-table type, pieces or
    // "gold"/"cash", stored with the caller's transaction when one is open. A credit the disk refuses
    // is kept and paid as soon as it can be, as a refused landing is. False for a type that is no prize.
    static bool PayPrize(std::string_view type, int32_t num);
    // Pays, in one commit, every pending reward whose fly is no longer in the air: at start-up all of
    // them, later the ones the disk refused before.
    static void SettleWaiting();
    // Pays every pending reward at once, flying or not, as an orderly quit does.
    static void SettleAll();
    // Whether some reward waits to be paid with no fly to land it.
    [[nodiscard]] static bool HasWaiting();
    static void ResetForTests();
};
