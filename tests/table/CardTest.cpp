/*
 * Checks how rank and suit form the path of a card's picture, and which suits differ in colour.
 */
#include "table/Card.h"

#include <gtest/gtest.h>

namespace {

TEST(Card, Card_FacePathIsRankFollowedByOneDigitSuit)
{
    // The last digit is the suit and the digits before it the rank: 104 is rank 10 of suit 4,
    // while 14 is rank 1 of suit 4.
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

} // namespace
