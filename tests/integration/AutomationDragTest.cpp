/*
 * Checks the drag_card command on hand-laid columns: where the card lands, what the other columns
 * keep and how many frames the drag takes.
 */
#include "TableTestFixture.h"

using Pile = std::vector<std::pair<int, int>>;

TEST_F(TableTest, DragCard_LongDragsWithTheDefaultsLandWhereTheyWereReleased)
{
    struct Case {
        int from;
        int to;
    };
    // Across the whole table, over a nearer six the card could also take on its way.
    for (Case c : { Case { 7, 1 }, Case { 1, 7 } }) {
        Deal(3);
        std::vector<std::vector<C>> columns(7);
        // The command counts columns from 1 and the vector from 0, so column 7 is index 6.
        columns[static_cast<size_t>(c.from - 1)] = { { 5, 1 } };
        columns[static_cast<size_t>(c.to - 1)] = { { 6, 3 } };
        columns[3] = { { 6, 4 } };
        Arrange(columns);
        Do({ { "op", "drag_card" }, { "rank", 5 }, { "suit", 1 }, { "to", { { "column", c.to } } } });
        Frames(30);
        nlohmann::json table = Table();
        EXPECT_EQ(Ids(table["columns"][c.to - 1]), (Pile { { 6, 3 }, { 5, 1 } })) << "to column " << c.to;
        EXPECT_EQ(Ids(table["columns"][3]), (Pile { { 6, 4 } })) << "to column " << c.to;
        // A single move shows that the card did not stop at the middle six on its way.
        EXPECT_EQ(table["countMoves"], 1) << "to column " << c.to;
    }
}

TEST_F(TableTest, DragCard_ACardThatIsNotPickedUpIsReleasedAfterTheUsualHold)
{
    Deal(3);
    Arrange({ { { 9, 2, false }, { 5, 1 } }, {}, {}, {}, {}, {}, { { 6, 3 } } });
    // Asking for the state runs no frame, so the difference is the drag alone: 1 + 20 + 5 + 1 =
    // 27.
    int64_t before = Do({ { "op", "state" } })["frame"];
    Do({ { "op", "drag_card" }, { "rank", 9 }, { "suit", 2 }, { "to", { { "column", 7 } } } });
    // Down, twenty moves, five frames held, up.
    EXPECT_EQ(Do({ { "op", "state" } })["frame"].get<int64_t>() - before, 27);
    EXPECT_EQ(Ids(Table()["columns"][0]), (Pile { { 9, 2 }, { 5, 1 } }));
}
