#include "table/TableRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Suits 1 and 2 are red, 3 and 4 black.
constexpr int kHearts = 1;
constexpr int kDiamonds = 2;
constexpr int kClubs = 3;
constexpr int kSpades = 4;

CardFace Up(int number, int material)
{
    return { number, material, true };
}

CardFace Down(int number, int material)
{
    return { number, material, false };
}

struct Case {
    const char* name;
    std::vector<CardFace> cards;
    PileKind kind;
    std::vector<CardFace> pile;
    bool allowed;
};

TEST(TableRules, CanPlace_FollowsTheRulesOfEachPileKind)
{
    const Case cases[] = {
        { "king onto an empty column", { Up(13, kSpades) }, PileKind::Column, {}, true },
        { "queen onto an empty column", { Up(12, kHearts) }, PileKind::Column, {}, false },
        { "face-down king onto an empty column", { Down(13, kSpades) }, PileKind::Column, {}, false },
        { "red onto black one higher", { Up(6, kHearts) }, PileKind::Column, { Up(7, kClubs) }, true },
        { "black onto red one higher", { Up(6, kSpades) }, PileKind::Column, { Up(7, kDiamonds) }, true },
        { "same colour", { Up(6, kDiamonds) }, PileKind::Column, { Up(7, kHearts) }, false },
        { "two ranks apart", { Up(5, kHearts) }, PileKind::Column, { Up(7, kClubs) }, false },
        { "one rank higher", { Up(8, kHearts) }, PileKind::Column, { Up(7, kClubs) }, false },
        { "onto a face-down top", { Up(6, kHearts) }, PileKind::Column, { Down(7, kClubs) }, false },
        { "only the column's top counts", { Up(6, kHearts) }, PileKind::Column,
            { Up(7, kClubs), Up(10, kHearts) }, false },
        { "a run in order", { Up(6, kHearts), Up(5, kSpades), Up(4, kDiamonds) }, PileKind::Column,
            { Up(7, kClubs) }, true },
        { "a run out of order", { Up(6, kHearts), Up(5, kHearts) }, PileKind::Column, { Up(7, kClubs) },
            false },
        { "a king-led run onto an empty column", { Up(13, kHearts), Up(12, kClubs) }, PileKind::Column, {},
            true },
        { "nothing", {}, PileKind::Column, {}, false },
        { "ace onto an empty foundation", { Up(1, kClubs) }, PileKind::Foundation, {}, true },
        { "two onto an empty foundation", { Up(2, kClubs) }, PileKind::Foundation, {}, false },
        { "next rank of the suit", { Up(2, kClubs) }, PileKind::Foundation, { Up(1, kClubs) }, true },
        { "next rank of another suit", { Up(2, kSpades) }, PileKind::Foundation, { Up(1, kClubs) }, false },
        { "same rank of the suit", { Up(1, kClubs) }, PileKind::Foundation, { Up(1, kClubs) }, false },
        { "a skipped rank", { Up(3, kClubs) }, PileKind::Foundation, { Up(1, kClubs) }, false },
        { "two cards at once", { Up(2, kClubs), Up(3, kClubs) }, PileKind::Foundation, { Up(1, kClubs) },
            false },
        { "king completes the suit", { Up(13, kHearts) }, PileKind::Foundation, { Up(12, kHearts) }, true },
        { "anything onto the waste", { Up(6, kHearts) }, PileKind::Waste, { Up(7, kClubs) }, false },
        { "anything onto the stock", { Up(13, kHearts) }, PileKind::Stock, {}, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanPlace(c.cards, c.kind, c.pile), c.allowed) << c.name;
        EXPECT_EQ(CanPlace(c.cards, CardPile { c.kind, c.pile }), c.allowed) << c.name;
    }
}

} // namespace
