#include "TableTestFixture.h"

namespace {

// Reference-canvas pixels of a world point: 100 px per unit, camera on the origin.
nlohmann::json Screen(float x, float y)
{
    return { { "x", 540 + x * 100 }, { "y", 960 - y * 100 } };
}

constexpr float kColumnRow = 2.8f;

float ColumnX(int k)
{
    return -4.5f + 1.5f * static_cast<float>(k - 1);
}

} // namespace

// The table at a slow frame rate, where a card trails the finger by much of a column.
class TableDropAim : public TableTest {
protected:
    static constexpr int kSlowFps = 10;

    void SetUp() override { StartTable(kSlowFps); }

    // Slides the finger in a straight line in that many steps, one frame each.
    void Slide(float x0, float y0, float x1, float y1, int steps)
    {
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            nlohmann::json p = Screen(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
            Touch("move", p["x"], p["y"]);
            Frames(1);
        }
    }
};

TEST_F(TableDropAim, Drop_ACardThatBrushedASecondLegalCardLastGoesToTheOneItIsReleasedOver)
{
    Deal(83);
    // Two sixes of the other colour side by side; the five passes over the first, brushes the second
    // and comes back to the first.
    Arrange({ { { 5, 1 } }, {}, { { 6, 3 } }, { { 6, 4 } } });
    nlohmann::json start = Screen(ColumnX(1), kColumnRow);
    Touch("down", start["x"], start["y"]);
    Frames(1);
    Slide(ColumnX(1), kColumnRow, ColumnX(3), kColumnRow, 6);
    Frames(4);
    Slide(ColumnX(3), kColumnRow, ColumnX(3) + 0.95f, kColumnRow, 2);
    Frames(4);
    Slide(ColumnX(3) + 0.95f, kColumnRow, ColumnX(3), kColumnRow, 2);
    Frames(4);
    nlohmann::json end = Screen(ColumnX(3), kColumnRow);
    Touch("up", end["x"], end["y"]);
    Frames(10);
    nlohmann::json table = Table();
    EXPECT_EQ(Ids(table["columns"][2]), (std::vector<std::pair<int, int>> { { 6, 3 }, { 5, 1 } }));
    EXPECT_TRUE(table["columns"][0].empty());
    EXPECT_EQ(Ids(table["columns"][3]), (std::vector<std::pair<int, int>> { { 6, 4 } }));
    EXPECT_EQ(table["countMoves"], 1);
    EXPECT_EQ(table["undoSteps"], 1);
}

TEST_F(TableDropAim, Drop_AFastRunOverEmptyColumnsLandsInTheColumnItIsReleasedOver)
{
    Deal(11);
    // Columns 1, 2, 3 and 5 are empty; a king's run flies from column 7 to column 1 in two frames
    // and is let go one frame after the finger arrives.
    std::vector<std::vector<C>> columns(7);
    columns[3] = { { 9, 3 } };
    columns[5] = { { 8, 4 } };
    columns[6] = { { 3, 2, false }, { 13, 3 }, { 12, 1 } };
    Arrange(columns);
    nlohmann::json head = Table()["columns"][6][1]["screen"];
    Touch("down", head[0], head[1]);
    Frames(1);
    float y0 = kColumnRow - 0.1f;
    Slide(ColumnX(7), y0, ColumnX(1), kColumnRow, 2);
    Frames(1);
    nlohmann::json end = Screen(ColumnX(1), kColumnRow);
    Touch("up", end["x"], end["y"]);
    Frames(10);
    nlohmann::json table = Table();
    EXPECT_EQ(Ids(table["columns"][0]), (std::vector<std::pair<int, int>> { { 13, 3 }, { 12, 1 } }));
    for (int k : { 2, 3, 5 })
        EXPECT_TRUE(table["columns"][k - 1].empty()) << "column " << k;
    EXPECT_EQ(Ids(table["columns"][6]), (std::vector<std::pair<int, int>> { { 3, 2 } }));
    EXPECT_EQ(table["countMoves"], 2);
    ASSERT_EQ(table["columns"][0].size(), 2u);
    EXPECT_NEAR(table["columns"][0][1]["x"].get<float>(), ColumnX(1), 1e-3);
}

TEST_F(TableDropAim, Drop_KingFromAFoundationTakesTheEmptyColumnOfTheSameNumber)
{
    for (int k = 1; k <= 4; ++k) {
        Deal(2);
        std::vector<C> hearts;
        for (int rank = 1; rank <= 13; ++rank)
            hearts.push_back({ rank, 1 });
        std::vector<std::vector<C>> foundations(4);
        foundations[static_cast<size_t>(k - 1)] = hearts;
        std::vector<std::vector<C>> columns(7, std::vector<C> { { 2, 3, false } });
        columns[static_cast<size_t>(k - 1)].clear();
        Arrange(columns, foundations);
        Drag(13, 1, { { "column", k } });
        nlohmann::json table = Table();
        EXPECT_EQ(Ids(table["columns"][k - 1]), (std::vector<std::pair<int, int>> { { 13, 1 } }))
            << "foundation " << k;
        EXPECT_EQ(table["foundations"][k - 1].size(), 12u) << "foundation " << k;
        EXPECT_EQ(table["countMoves"], 1) << "foundation " << k;
    }
}

TEST_F(TableDropAim, Drop_AnAceBetweenTwoEmptyFoundationsIsNoMove)
{
    struct Case {
        int from;
        int to;
    };
    for (Case c : { Case { 1, 2 }, Case { 3, 1 }, Case { 2, 4 } }) {
        Deal(5);
        std::vector<std::vector<C>> foundations(4);
        foundations[static_cast<size_t>(c.from - 1)] = { { 1, 2 } };
        Arrange({ { { 9, 3 } } }, foundations);
        Drag(1, 2, { { "foundation", c.to } });
        nlohmann::json table = Table();
        EXPECT_EQ(Ids(table["foundations"][c.from - 1]), (std::vector<std::pair<int, int>> { { 1, 2 } }))
            << c.from << " to " << c.to;
        EXPECT_TRUE(table["foundations"][c.to - 1].empty()) << c.from << " to " << c.to;
        EXPECT_EQ(table["countMoves"], 0) << c.from << " to " << c.to;
        EXPECT_EQ(table["undoSteps"], 0) << c.from << " to " << c.to;
        EXPECT_EQ(table["touchLock"], "free") << c.from << " to " << c.to;
    }
}
