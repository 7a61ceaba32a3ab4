#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one global uniform generator. The game never seeds it; tests and the automation protocol may.
class Random {
public:
    // A whole number from min up to but not including max; min when the range is empty.
    [[nodiscard]] static int Range(int min, int maxExclusive);
    // A number from min to max, both included.
    [[nodiscard]] static float Range(float min, float max);
    // A number from 0 to 1, both included.
    [[nodiscard]] static float Value();
    static void InitState(uint32_t seed);

    [[nodiscard]] static std::mt19937& Generator();
};

} // namespace engine
