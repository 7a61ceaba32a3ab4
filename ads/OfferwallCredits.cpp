#include "ads/OfferwallCredits.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int OfferwallCredits::TotalCredits()
{
    int64_t value = engine::PlayerPrefs::Store().GetInt(kTotalCreditsKey, 0);
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void OfferwallCredits::AddTotalCredits(int n)
{
    int64_t total = static_cast<int64_t>(TotalCredits()) + n;
    total = std::clamp<int64_t>(
        total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    auto& store = engine::PlayerPrefs::Store();
    store.SetInt(kTotalCreditsKey, total);
    // Credits are earned by the player's effort outside the game; they are written through at once.
    if (!store.Flush())
        engine::Log::Error("The store could not save \"{}\"", kTotalCreditsKey);
}
