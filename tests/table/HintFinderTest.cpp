/*
 * Lays out small card tables by hand, runs HintFinder::Find on them and checks the destination it
 * prepared for a given card. Positions name just the piles that matter and are turned into a
 * TableModel before the search. The first test looks up one card per position and compares its
 * target pile; the second checks which cards are listed at all, in what order, and that a Hints
 * object can be passed in again.
 */
#include "table/HintFinder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The rules tested here depend on colour: 1 and 2 share one colour, 3 and 4 the other, so a queen
// of 1 may go on a king of 4 but not on a king of 2.
constexpr int kHearts = 1;
constexpr int kDiamonds = 2;
constexpr int kClubs = 3;
constexpr int kSpades = 4;

constexpr PileRef kWaste { PileKind::Waste, 0 };

constexpr PileRef Column(int n)
{
    return { PileKind::Column, n };
}

constexpr PileRef Foundation(int n)
{
    return { PileKind::Foundation, n };
}

CardFace Up(int number, int material)
{
    return { number, material, true };
}

CardFace Down(int number, int material)
{
    return { number, material, false };
}

// Piles left out stay empty, and cases rely on that: with columns 1 and 2 filled, the first empty
// one is column 3. Cards are listed bottom first.
struct Position {
    std::vector<std::pair<PileRef, std::vector<CardFace>>> piles;

    [[nodiscard]] TableModel Model() const
    {
        TableModel model;
        for (const auto& [pile, cards] : piles)
            model.At(pile).cards = cards;
        return model;
    }
};

// Gives nullopt both when the card has no hint and when its hint has no destination, so a case
// expecting nullopt accepts either.
std::optional<PileRef> HintAt(const Hints& hints, CardPlace card)
{
    const Hint* hint = hints.Of(card);
    return hint ? hint->to : std::nullopt;
}

} // namespace

TEST(HintFinder, Find_PreparesTheTapMoveOfEachExposedCard)
{
    struct Case {
        const char* name;
        Position position;
        CardPlace card;
        std::optional<PileRef> to;
    };
    // The index in a card place counts from 0 at the bottom of the pile. Where several piles fit,
    // the case fixes the priority: the seven of hearts fits the eights on columns 2 and 6, and 6
    // is expected.
    const Case cases[] = {
        { "an ace to the first empty foundation",
            { { { Foundation(1), { Up(1, kHearts) } }, { Column(1), { Up(1, kClubs) } } } }, { Column(1), 0 },
            Foundation(2) },
        { "an ace on a foundation stays", { { { Foundation(1), { Up(1, kHearts) } } } }, { Foundation(1), 0 },
            std::nullopt },
        { "the last column that takes it wins",
            { { { Column(1), { Up(7, kHearts) } }, { Column(2), { Up(8, kClubs) } },
                { Column(6), { Up(8, kSpades) } } } },
            { Column(1), 0 }, Column(6) },
        { "a foundation beats any column",
            { { { Column(1), { Up(7, kHearts) } }, { Column(6), { Up(8, kSpades) } },
                { Foundation(2),
                    { Up(1, kHearts), Up(2, kHearts), Up(3, kHearts), Up(4, kHearts), Up(5, kHearts),
                        Up(6, kHearts) } } } },
            { Column(1), 0 }, Foundation(2) },
        { "a king deepest in its column stays", { { { Column(1), { Up(13, kHearts) } } } }, { Column(1), 0 },
            std::nullopt },
        { "a king on a face-down card goes to the first empty column",
            { { { Column(1), { Down(3, kClubs), Up(13, kClubs) } }, { Column(2), { Up(5, kDiamonds) } } } },
            { Column(1), 1 }, Column(3) },
        { "the waste's top onto a column",
            { { { kWaste, { Up(4, kSpades), Up(6, kDiamonds) } }, { Column(1), { Up(7, kClubs) } } } },
            { kWaste, 1 }, Column(1) },
        { "a foundation's top back onto a column",
            { { { Foundation(1), { Up(1, kSpades), Up(2, kSpades) } }, { Column(4), { Up(3, kHearts) } } } },
            { Foundation(1), 1 }, Column(4) },
        { "a run's head onto another column",
            { { { Column(1), { Up(12, kHearts), Up(11, kClubs) } }, { Column(3), { Up(13, kDiamonds) } },
                { Column(4), { Up(13, kSpades) } } } },
            { Column(1), 0 }, Column(4) },
        { "a run's head finds no king of the other colour",
            { { { Column(1), { Up(12, kHearts), Up(11, kClubs) } }, { Column(3), { Up(13, kDiamonds) } } } },
            { Column(1), 0 }, std::nullopt },
    };
    for (const Case& c : cases) {
        Hints hints = HintFinder::Find(c.position.Model());
        EXPECT_EQ(HintAt(hints, c.card), c.to) << c.name;
    }
}

TEST(HintFinder, Find_LooksAtTopsInOrderAndAtRunHeadsOnlyBelowTheTop)
{
    TableModel model;
    model.At(kWaste).cards = { Up(4, kSpades), Up(6, kDiamonds) };
    model.At(Column(2)).cards = { Down(9, kHearts), Up(8, kClubs), Up(7, kHearts) };
    model.At(Column(5)).cards = { Up(2, kClubs) };
    model.At(Foundation(3)).cards = { Up(1, kDiamonds) };
    Hints hints = HintFinder::Find(model);
    std::vector<CardPlace> exposed;
    for (const Hint& hint : hints.exposed)
        exposed.push_back(hint.card);
    EXPECT_EQ(exposed,
        (std::vector<CardPlace> { { kWaste, 1 }, { Column(2), 2 }, { Column(5), 0 }, { Foundation(3), 0 } }));
    // Column 2's run starts at index 1, below its top. Column 5's single card is head and top at
    // once, so it counts as exposed only. The assert protects the indexing that follows.
    ASSERT_EQ(hints.runs.size(), 1u);
    EXPECT_EQ(hints.runs[0].card, (CardPlace { Column(2), 1 }));
    // The buffers of the last search are refilled, not added to.
    HintFinder::Find(model, hints);
    // Appending to the old results would give 8 and 2 here.
    EXPECT_EQ(hints.exposed.size(), 4u);
    EXPECT_EQ(hints.runs.size(), 1u);
}
