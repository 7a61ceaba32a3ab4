/*
 * Lays out small tables and checks the move each card would be hinted to, as the table's JSON
 * reports it. A test deals, replaces the piles with Arrange(), reads a fresh Table() and unpacks
 * one card's "drop" entry through DropOf(). Arrange() takes columns, foundations and waste in that
 * order, and a pile's last card is its top. The last test also taps, to show the hinted move being
 * played.
 */
#include "TableTestFixture.h"

namespace {

// newcol counts from 1 and names a foundation for TargetByHint, a column for HorizontalByHint.
struct Drop {
    AddKind kind;
    int newcol;
};

Drop DropOf(const nlohmann::json& card)
{
    return { static_cast<AddKind>(card["drop"]["kind"].get<int>()), card["drop"]["newcol"].get<int>() };
}

} // namespace

TEST_F(TableTest, Hint_AceGoesToTheFirstEmptyFoundation)
{
    Deal(2);
    Arrange({ { { 1, 3 } } });
    Drop first = DropOf(Table()["columns"][0][0]);
    EXPECT_EQ(first.kind, AddKind::TargetByHint);
    EXPECT_EQ(first.newcol, 1);

    // Aces hold foundations 1 and 2, so the third is the first empty one.
    Arrange({ { { 1, 3 } } }, { { { 1, 1 } }, { { 1, 2 } } });
    Drop third = DropOf(Table()["columns"][0][0]);
    EXPECT_EQ(third.kind, AddKind::TargetByHint);
    EXPECT_EQ(third.newcol, 3);
}

TEST_F(TableTest, Hint_LastMatchWinsAndAFoundationBeatsAnyColumn)
{
    Deal(2);
    // The red seven fits the black eights in columns 2 and 6; the later one wins.
    Arrange({ { { 7, 1 } }, { { 8, 3 } }, {}, {}, {}, { { 8, 4 } } });
    Drop column = DropOf(Table()["columns"][0][0]);
    EXPECT_EQ(column.kind, AddKind::HorizontalByHint);
    EXPECT_EQ(column.newcol, 6);

    std::vector<C> hearts;
    for (int rank = 1; rank <= 6; ++rank)
        hearts.push_back({ rank, 1 });
    Arrange({ { { 7, 1 } }, { { 8, 3 } }, {}, {}, {}, { { 8, 4 } } }, { {}, hearts });
    Drop foundation = DropOf(Table()["columns"][0][0]);
    EXPECT_EQ(foundation.kind, AddKind::TargetByHint);
    EXPECT_EQ(foundation.newcol, 2);
}

TEST_F(TableTest, Hint_KingsGetTheFirstEmptyColumnUnlessDeepestInTheirOwn)
{
    Deal(2);
    // The first king lies alone, so moving it gains nothing; the second covers a face-down card.
    Arrange({ { { 13, 1 } }, { { 3, 3, false }, { 13, 3 } } }, {}, { { 13, 2 } });
    nlohmann::json table = Table();
    EXPECT_EQ(DropOf(table["columns"][0][0]).kind, AddKind::None);
    Drop covering = DropOf(table["columns"][1][1]);
    EXPECT_EQ(covering.kind, AddKind::HorizontalByHint);
    EXPECT_EQ(covering.newcol, 3);
    Drop waste = DropOf(table["waste"].back());
    EXPECT_EQ(waste.kind, AddKind::HorizontalByHint);
    EXPECT_EQ(waste.newcol, 3);
}

TEST_F(TableTest, Hint_RunHeadedByAQueenOnlyGoesOntoAKingOfTheOtherColour)
{
    Deal(2);
    Arrange({ { { 12, 1 }, { 11, 3 } }, {}, { { 13, 2 } }, { { 13, 4 } } });
    Drop head = DropOf(Table()["columns"][0][0]);
    EXPECT_EQ(head.kind, AddKind::HorizontalByHint);
    EXPECT_EQ(head.newcol, 4);

    // Column 2 is empty, but only kings may fill it.
    Arrange({ { { 12, 1 }, { 11, 3 } }, {}, { { 13, 2 } } });
    EXPECT_EQ(DropOf(Table()["columns"][0][0]).kind, AddKind::None);

    // A tap on the head carries the whole run over.
    Arrange({ { { 12, 1 }, { 11, 3 } }, {}, { { 13, 2 } }, { { 13, 4 } } });
    Tap(12, 1);
    nlohmann::json table = Table();
    EXPECT_EQ(
        Ids(table["columns"][3]), (std::vector<std::pair<int, int>> { { 13, 4 }, { 12, 1 }, { 11, 3 } }));
    EXPECT_EQ(table["countMoves"], 2);
}
