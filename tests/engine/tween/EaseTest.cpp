/*
 * Checks the easing curves through one shared table. One test compares EaseValue with the expected
 * value inside the curve, within a small tolerance, and the other reuses the same curves to check
 * both ends exactly.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float t;
    // May lie outside 0 to 1, as the Back and Elastic curves overshoot: OutBack reaches 1.0876975
    // at 0.5.
    float expected;
};

// Values worked out by hand from the textbook equations.
constexpr EaseCase kCases[] = {
    { Ease::Linear, 0.25f, 0.25f },
    { Ease::InQuad, 0.5f, 0.25f },
    { Ease::OutQuad, 0.5f, 0.75f },
    { Ease::InOutQuad, 0.25f, 0.125f },
    { Ease::InOutQuad, 0.75f, 0.875f },
    { Ease::InCubic, 0.5f, 0.125f },
    { Ease::OutCubic, 0.5f, 0.875f },
    { Ease::InOutCubic, 0.25f, 0.0625f },
    { Ease::InQuart, 0.5f, 0.0625f },
    { Ease::OutQuart, 0.5f, 0.9375f },
    { Ease::InOutQuart, 0.25f, 0.03125f },
    { Ease::InQuint, 0.5f, 0.03125f },
    { Ease::OutQuint, 0.5f, 0.96875f },
    { Ease::InOutQuint, 0.25f, 0.015625f },
    { Ease::InOutQuint, 0.75f, 0.984375f },
    { Ease::InSine, 0.5f, 0.2928932f },
    { Ease::OutSine, 0.5f, 0.7071068f },
    { Ease::InOutSine, 0.25f, 0.1464466f },
    { Ease::InExpo, 0.5f, 0.03125f },
    { Ease::OutExpo, 0.5f, 0.96875f },
    { Ease::InOutExpo, 0.25f, 0.015625f },
    { Ease::InCirc, 0.5f, 0.1339746f },
    { Ease::OutCirc, 0.5f, 0.8660254f },
    { Ease::InOutCirc, 0.25f, 0.0669873f },
    { Ease::InBack, 0.5f, -0.0876975f },
    { Ease::OutBack, 0.5f, 1.0876975f },
    { Ease::InOutBack, 0.25f, -0.0996818f },
    { Ease::InElastic, 0.5f, -0.015625f },
    { Ease::OutElastic, 0.5f, 1.015625f },
    { Ease::InBounce, 0.5f, 0.234375f },
    { Ease::OutBounce, 0.5f, 0.765625f },
    { Ease::InOutBounce, 0.25f, 0.1171875f },
};

} // namespace

TEST(EaseTest, Ease_MatchesKnownValues)
{
    // As examples, InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InExpo at 0.5 is 2^(5 - 10) =
    // 0.03125.
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, Ease_StartsAtZeroAndEndsExactlyAtOne)
{
    // Exact equality is meant here. The bare formula 2^(10t - 10) gives about 0.001 at t = 0, so
    // InExpo needs its end handled apart.
    for (const EaseCase& c : kCases) {
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f) << static_cast<int>(c.ease);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f) << static_cast<int>(c.ease);
    }
}
