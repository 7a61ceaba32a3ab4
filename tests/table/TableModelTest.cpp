#include "table/TableModel.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kHearts = 1;
constexpr int kDiamonds = 2;
constexpr int kClubs = 3;
constexpr int kSpades = 4;

constexpr PileRef kStock { PileKind::Stock, 0 };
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

// Rank and suit as two-digit text ("0104" is the ace of spades), bottom first.
std::string Spell(const std::vector<CardFace>& cards)
{
    std::string text;
    for (const CardFace& card : cards) {
        text.push_back(static_cast<char>('0' + card.number / 10));
        text.push_back(static_cast<char>('0' + card.number % 10));
        text.push_back('0');
        text.push_back(static_cast<char>('0' + card.material));
        text.push_back(' ');
    }
    return text;
}

// A small position: column 1 holds a face-down club nine under the red six, column 2 the black
// seven, column 3 a red eight leading a run to the red six's place, the waste the ace of spades.
TableModel SmallPosition()
{
    TableModel model;
    model.At(Column(1)).cards = { Down(9, kClubs), Up(6, kHearts) };
    model.At(Column(2)).cards = { Up(7, kSpades) };
    model.At(Column(3)).cards = { Down(2, kHearts), Up(8, kDiamonds), Up(7, kClubs), Up(6, kDiamonds) };
    model.At(kWaste).cards = { Up(5, kHearts), Up(1, kSpades) };
    model.At(kStock).cards = { Down(13, kHearts) };
    return model;
}

TEST(TableModel, Apply_MovesOnlyWhatTheRulesAllow)
{
    struct Case {
        const char* name;
        TableMove move;
        bool done;
        bool turnedUp;
    };
    const Case cases[] = {
        { "a card onto the other colour one higher", { Column(1), Column(2), 1 }, true, true },
        { "a run not led by a king onto an empty column", { Column(3), Column(4), 3 }, false, false },
        { "a run onto a column that cannot take its head", { Column(3), Column(2), 2 }, false, false },
        { "part of a run that fits", { Column(3), Column(2), 1 }, true, false },
        { "the waste top to an empty foundation", { kWaste, Foundation(1), 1 }, true, false },
        { "two cards from the waste", { kWaste, Column(4), 2 }, false, false },
        { "a card from the stock", { kStock, Column(4), 1 }, false, false },
        { "more cards than the pile holds", { Column(2), Column(5), 2 }, false, false },
        { "a face-down card with its cover", { Column(1), Column(5), 2 }, false, false },
        { "onto itself", { Column(2), Column(2), 1 }, false, false },
        { "nothing", { Column(2), Column(5), 0 }, false, false },
    };
    for (const Case& c : cases) {
        TableModel model = SmallPosition();
        const TableModel before = model;
        size_t fromSize = model.At(c.move.from).cards.size();
        size_t toSize = model.At(c.move.to).cards.size();
        TableModel::Applied applied = model.Apply(c.move);
        EXPECT_EQ(applied.done, c.done) << c.name;
        EXPECT_EQ(applied.turnedUp, c.turnedUp) << c.name;
        if (!c.done) {
            for (PileRef pile : { c.move.from, c.move.to })
                EXPECT_EQ(model.At(pile).cards, before.At(pile).cards) << c.name;
            continue;
        }
        EXPECT_EQ(model.At(c.move.from).cards.size(), fromSize - c.move.count) << c.name;
        EXPECT_EQ(model.At(c.move.to).cards.size(), toSize + c.move.count) << c.name;
    }
}

TEST(TableModel, Apply_KeepsTheRunInOrderAndTurnsUpWhatItUncovers)
{
    TableModel model;
    model.At(Column(1)).cards = { Down(4, kClubs), Up(9, kSpades), Up(8, kHearts), Up(7, kClubs) };
    model.At(Column(2)).cards = { Up(10, kDiamonds) };
    ASSERT_TRUE(model.Apply({ Column(1), Column(2), 3 }).done);
    EXPECT_EQ(Spell(model.At(Column(2)).cards),
        Spell({ Up(10, kDiamonds), Up(9, kSpades), Up(8, kHearts), Up(7, kClubs) }));
    EXPECT_EQ(model.At(Column(1)).cards, std::vector<CardFace> { Up(4, kClubs) });
}

TEST(TableModel, Apply_BuildsAFoundationSuitByRankOnly)
{
    TableModel model;
    model.At(Column(1)).cards = { Up(2, kHearts), Up(2, kDiamonds), Up(1, kHearts) };
    EXPECT_TRUE(model.Apply({ Column(1), Foundation(3), 1 }).done);
    EXPECT_FALSE(model.Apply({ Column(1), Foundation(3), 1 }).done) << "two of another suit";
    EXPECT_FALSE(model.Apply({ Column(1), Foundation(1), 1 }).done) << "two onto an empty foundation";
    EXPECT_EQ(model.Find(1, kHearts), Foundation(3));
    EXPECT_EQ(model.Find(2, kDiamonds), Column(1));
}

// Every pile of the two models, card for card and face for face.
void ExpectSamePiles(const TableModel& a, const TableModel& b, const std::string& what)
{
    std::vector<PileRef> piles { kStock, kWaste };
    for (int n = 1; n <= TableModel::kColumns; ++n)
        piles.push_back(Column(n));
    for (int n = 1; n <= TableModel::kFoundations; ++n)
        piles.push_back(Foundation(n));
    for (PileRef pile : piles)
        EXPECT_EQ(Spell(a.At(pile).cards) + "/" + std::to_string(a.At(pile).cards.size()),
            Spell(b.At(pile).cards) + "/" + std::to_string(b.At(pile).cards.size()))
            << what << ", pile " << undoMove::PileNumber(pile);
    for (PileRef pile : piles)
        for (size_t i = 0; i < std::min(a.At(pile).cards.size(), b.At(pile).cards.size()); ++i)
            EXPECT_EQ(a.At(pile).cards[i].faceUp, b.At(pile).cards[i].faceUp)
                << what << ", pile " << undoMove::PileNumber(pile) << " card " << i;
}

// Each kind of step, recorded as the table records it, then taken back: the position is as before it.
TEST(TableModel, TakeBack_RestoresThePositionBeforeEachKindOfStep)
{
    struct Case {
        const char* name;
        UndoKind kind;
        TableMove move;
    };
    const Case cases[] = {
        { "a draw", UndoKind::Draw, { kStock, kWaste, 1 } },
        { "a waste card onto a foundation", UndoKind::Single, { kWaste, Foundation(2), 1 } },
        { "a card that uncovers a face-down one", UndoKind::Single, { Column(1), Column(2), 1 } },
        { "a card off a run", UndoKind::Single, { Column(3), Column(2), 1 } },
        { "a run of three", UndoKind::Group, { Column(3), Column(5), 3 } },
    };
    for (const Case& c : cases) {
        TableModel model = SmallPosition();
        model.At(Column(5)).cards = { Up(9, kSpades) };
        const TableModel before = model;
        undoMove step { c.kind, c.move.from, c.move.to, c.move.count, false };
        if (c.kind == UndoKind::Draw)
            ASSERT_TRUE(model.DrawOne()) << c.name;
        else {
            TableModel::Applied applied = model.Apply(c.move);
            ASSERT_TRUE(applied.done) << c.name;
            step.OverBack = applied.turnedUp;
        }
        ASSERT_TRUE(model.TakeBack(step)) << c.name;
        ExpectSamePiles(model, before, c.name);
    }
}

TEST(TableModel, TakeBack_RecycleGivesTheWasteBackFaceUpInItsOrder)
{
    TableModel model;
    model.At(kWaste).cards = { Up(3, kClubs), Up(12, kHearts), Up(5, kSpades) };
    const TableModel before = model;
    ASSERT_FALSE(model.DrawOne()) << "nothing to draw from an empty stock";
    ASSERT_TRUE(model.Recycle());
    EXPECT_EQ(model.At(kStock).cards,
        (std::vector<CardFace> { Down(3, kClubs), Down(12, kHearts), Down(5, kSpades) }));
    ASSERT_TRUE(model.TakeBack({ UndoKind::Recycle, kWaste, kStock, 3, false }));
    ExpectSamePiles(model, before, "a recycle");
    EXPECT_FALSE(model.Recycle() && model.Recycle()) << "a second recycle needs an empty stock";
}

TEST(TableModel, TakeBack_RefusesAStepThePilesDoNotMatchAndChangesNothing)
{
    struct Case {
        const char* name;
        undoMove step;
        bool emptyWaste = false;
    };
    const Case cases[] = {
        { "more cards than the pile holds", { UndoKind::Group, Column(2), Column(1), 3, false } },
        { "a draw with an empty waste", { UndoKind::Draw, kStock, kWaste, 1, false }, true },
        { "a recycle onto a waste that holds cards", { UndoKind::Recycle, kWaste, kStock, 1, false } },
        { "a step without a destination", { UndoKind::Single, Column(1), std::nullopt, 1, false } },
        { "a step from no pile", { UndoKind::Single, std::nullopt, Column(1), 1, false } },
        { "a column numbered outside the table", { UndoKind::Single, Column(8), Column(1), 1, false } },
    };
    for (const Case& c : cases) {
        TableModel model = SmallPosition();
        if (c.emptyWaste)
            model.At(kWaste).cards.clear();
        const TableModel before = model;
        EXPECT_FALSE(model.TakeBack(c.step)) << c.name;
        ExpectSamePiles(model, before, c.name);
    }
}

TEST(TableModel, CanPlay_RefusesAnAceCarriedBetweenEmptyFoundationsAndUnknownPiles)
{
    TableModel model;
    model.At(Foundation(1)).cards = { Up(1, kHearts) };
    EXPECT_TRUE(model.CanApply({ Foundation(1), Foundation(2), 1 }));
    EXPECT_FALSE(model.CanPlay({ Foundation(1), Foundation(2), 1 }));
    EXPECT_FALSE(model.CanPlay({ Foundation(1), Column(2), 1 })) << "only a king takes an empty column";
    EXPECT_FALSE(model.CanPlay({ Foundation(1), Column(8), 1 }));
}

TEST(TableModel, TurnUpColumnTops_TurnsUpOnlyAFaceDownTop)
{
    TableModel model;
    model.At(Column(1)).cards = { Down(4, kClubs), Down(9, kSpades) };
    model.At(Column(2)).cards = { Down(3, kHearts), Up(8, kHearts) };
    model.At(kStock).cards = { Down(13, kHearts) };
    model.TurnUpColumnTops();
    EXPECT_EQ(model.At(Column(1)).cards, (std::vector<CardFace> { Down(4, kClubs), Up(9, kSpades) }));
    EXPECT_EQ(model.At(Column(2)).cards, (std::vector<CardFace> { Down(3, kHearts), Up(8, kHearts) }));
    EXPECT_EQ(model.At(kStock).cards, std::vector<CardFace> { Down(13, kHearts) });
}

TEST(TableModel, Locate_GivesThePileAndThePlaceInIt)
{
    TableModel model = SmallPosition();
    EXPECT_EQ(model.Locate(7, kClubs), (CardPlace { Column(3), 2 }));
    EXPECT_EQ(model.Locate(1, kSpades), (CardPlace { kWaste, 1 }));
    EXPECT_EQ(model.Locate(13, kHearts), (CardPlace { kStock, 0 }));
    EXPECT_EQ(model.Locate(12, kSpades), std::nullopt);
}

TEST(TableModel, Deal_ColumnsTakeOneMoreCardEachFromTheFrontAndTheRestIsTheStock)
{
    std::vector<CardFace> deck = TableModel::NewDeck();
    TableModel model;
    model.Deal(deck);
    size_t next = 0;
    for (int n = 1; n <= TableModel::kColumns; ++n) {
        const std::vector<CardFace>& column = model.At(Column(n)).cards;
        ASSERT_EQ(column.size(), static_cast<size_t>(n));
        for (size_t i = 0; i < column.size(); ++i, ++next) {
            EXPECT_EQ(column[i].number, deck[next].number);
            EXPECT_EQ(column[i].material, deck[next].material);
            EXPECT_EQ(column[i].faceUp, i + 1 == column.size()) << "column " << n << " card " << i;
        }
    }
    const std::vector<CardFace>& stock = model.At(kStock).cards;
    ASSERT_EQ(stock.size(), 24u);
    EXPECT_EQ(stock.front(), deck[next]);
    EXPECT_EQ(stock.back(), deck.back());
    EXPECT_TRUE(model.At(kWaste).cards.empty());
}

TEST(TableModel, Draw_DealsTheStockFrontFirstAndRecyclesTheWasteInTheSameOrder)
{
    TableModel model;
    model.At(kStock).cards = { Down(3, kClubs), Down(12, kHearts), Down(5, kSpades) };
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(model.Draw());
    EXPECT_EQ(
        model.At(kWaste).cards, (std::vector<CardFace> { Up(3, kClubs), Up(12, kHearts), Up(5, kSpades) }));
    EXPECT_TRUE(model.At(kStock).cards.empty());
    ASSERT_TRUE(model.Draw()) << "an empty stock turns the waste back";
    EXPECT_EQ(model.At(kStock).cards,
        (std::vector<CardFace> { Down(3, kClubs), Down(12, kHearts), Down(5, kSpades) }));
    EXPECT_TRUE(model.At(kWaste).cards.empty());
    ASSERT_TRUE(model.Draw());
    EXPECT_EQ(model.At(kWaste).cards, std::vector<CardFace> { Up(3, kClubs) });

    TableModel empty;
    EXPECT_FALSE(empty.Draw());
}

TEST(TableModel, At_RefusesAPileNumberOutsideTheTable)
{
    TableModel model;
    EXPECT_THROW((void)model.At(Column(0)), std::out_of_range);
    EXPECT_THROW((void)model.At(Column(8)), std::out_of_range);
    EXPECT_THROW((void)model.At(Foundation(5)), std::out_of_range);
    EXPECT_THROW((void)model.CanApply({ Column(8), Column(1), 1 }), std::out_of_range);
}

// A changed shuffle would deal every seeded game, replay and recorded test position differently.
TEST(TableModel, ShuffledDeck_GivesTheSameOrderForASeedEveryRun)
{
    struct Case {
        uint32_t seed;
        const char* order;
    };
    const Case cases[] = {
        { 1,
            "0504 0201 1104 0304 0803 0501 1102 0603 1302 0103 0204 0503 0502 "
            "0303 1304 0301 0104 0404 0403 0901 0702 1003 1301 0904 0903 1002 "
            "1201 0601 1303 0802 1001 1203 0203 0602 0703 0202 1202 1004 0302 "
            "0801 0402 0401 1101 0804 0604 0102 0701 0101 0704 1103 1204 0902 " },
        { 2,
            "0801 0303 0403 1203 0703 1201 0803 0504 1202 0101 1303 1304 1301 "
            "1104 0301 0503 0204 0104 1003 0804 0601 0502 0903 1103 0202 0904 "
            "0304 0401 0603 0302 1302 0702 1004 1204 0402 1101 0501 1102 0203 "
            "0901 0701 0404 0102 0602 0902 0802 0604 0103 0704 0201 1001 1002 " },
    };
    for (const Case& c : cases) {
        engine::Engine::Options options;
        options.seed = c.seed;
        options.seeded = true;
        engine::Engine engine(std::move(options));
        std::vector<CardFace> deck = TableModel::ShuffledDeck();
        EXPECT_EQ(Spell(deck), c.order) << "seed " << c.seed;
    }
}

} // namespace
