#include "table/Card.h"

#include "table/CardController.h"

#include <gtest/gtest.h>

namespace {

TEST(Card, Card_FacePathIsRankFollowedByOneDigitSuit)
{
    EXPECT_EQ(Card::FacePath(10, 4), "Solitaire/Cards/104");
    EXPECT_EQ(Card::FacePath(1, 4), "Solitaire/Cards/14");
    EXPECT_EQ(Card::FacePath(1, 1), "Solitaire/Cards/11");
    EXPECT_EQ(Card::FacePath(12, 3), "Solitaire/Cards/123");
}

TEST(Card, Card_ColourGroupsAreSuitsOneTwoAgainstThreeFour)
{
    struct Case {
        int a, b;
        bool differ;
    };
    const Case cases[] = { { 1, 2, false }, { 3, 4, false }, { 1, 3, true }, { 2, 4, true }, { 4, 1, true } };
    for (const Case& c : cases) {
        Card x;
        Card y;
        x.material = c.a;
        y.material = c.b;
        EXPECT_EQ(x.DiffersInColour(y), c.differ) << c.a << " vs " << c.b;
    }
}

TEST(Card, CardController_FoundationTestReadsTheRestingPosition)
{
    Card card;
    const std::pair<engine::Vec3, bool> cases[] = {
        { { 0.3f, 3.0f, 0 }, true },
        { { -4.5f, 5.6f, 0 }, true },
        { { 0.31f, 5.6f, 0 }, false },
        { { -4.5f, 2.99f, 0 }, false },
    };
    for (const auto& [position, onTarget] : cases) {
        card.temp_Pos = position;
        EXPECT_EQ(CardController::LiesOnTarget(card), onTarget) << position.x << "," << position.y;
    }
}

} // namespace
