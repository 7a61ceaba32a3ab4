#pragma once

// The offerwall box kinds; the values are stored and logged.
enum class BoxType : int {
    Copper = 0,
    Silver = 1,
    Gold = 2,
    None = 3,
};
