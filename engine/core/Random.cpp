/*
 * Draws whole numbers and floats from the current engine's single generator, so every non-empty
 * range advances the same sequence and reseeding affects all later draws.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

std::mt19937& Random::Generator()
{
    return Engine::Current().RandomGenerator();
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> distribution(min, maxExclusive - 1);
    return distribution(Generator());
}

float Random::Range(float min, float max)
{
    if (max <= min)
        return min;
    return min + (max - min) * Value();
}

float Random::Value()
{
    // 24 bits give every float step in [0, 1] with both ends reachable.
    constexpr uint32_t kSteps = (1u << 24);
    uint32_t bits = Generator()() % (kSteps + 1);
    return static_cast<float>(bits) / static_cast<float>(kSteps);
}

void Random::InitState(uint32_t seed)
{
    Generator().seed(seed);
}

} // namespace engine
