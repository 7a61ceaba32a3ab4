#pragma once

// Balances at which a kind of reward leaves the draws.
struct ThresholdData {
    int gold = 0;
    int cash = 0; // cents
    int amazon = 0;
};
