#pragma once

// One row of the main reward draw; the row applies while the player's cash is at most `threshold`.
// Reward maxima are exclusive unless equal to the minimum, which gives a fixed amount.
struct CollectData {
    int threshold = 0; // cents
    int goldRewardMin = 0;
    int goldRewardMax = 0;
    int cashRewardMin = 0; // cents
    int cashRewardMax = 0; // cents
    int amazonReward = 0;
    int keysReward = 0;
    int goldWeight = 0;
    int cashWeight = 0;
    int amazonWeight = 0;
    int keysWeight = 0;
    int goldWeightRegion = 0;
    int cashWeightRegion = 0;
    int amazonWeightRegion = 0;
    int keysWeightRegion = 0;
};
