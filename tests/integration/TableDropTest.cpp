/*
 * Brings a dealt table into a chosen position, sends it a drag, a tap or raw touches, and reads
 * the table back as JSON to see where the card came to rest. The order is Deal, Arrange, the
 * gesture, then Table(), whose result is a snapshot that does not follow later changes. Cards are
 * written as rank and suit; a five of suit 1 may lie on a six of suit 3 or 4 but not of suit 2.
 * Columns and foundations count from 1 in gestures and from 0 in the JSON arrays.
 */
#include "TableTestFixture.h"

namespace {

// Reference-canvas pixels of a world point: 100 px per unit, camera on the origin.
nlohmann::json Screen(float x, float y)
{
    // World y grows upwards and canvas y downwards, hence the minus. The first column's resting
    // place (-4.5, 2.8) becomes x 90, y 680.
    return { { "x", 540 + x * 100 }, { "y", 960 - y * 100 } };
}

} // namespace

TEST_F(TableTest, Drop_OnTwoAcceptableDestinationsGoesToTheLaterContact)
{
    // Both columns count from 1. A drag from column 1 moves right and meets column 3 before 4, so
    // 4 is the later contact; from column 7 it moves left and the order is reversed.
    struct Case {
        int from;
        int expected;
    };
    // Released half-way between columns 3 and 4, touching both sixes.
    for (Case c : { Case { 1, 4 }, Case { 7, 3 } }) {
        Deal(3);
        std::vector<std::vector<C>> columns(7);
        columns[static_cast<size_t>(c.from - 1)] = { { 5, 1 } };
        columns[2] = { { 6, 3 } };
        columns[3] = { { 6, 4 } };
        Arrange(columns);
        // Columns stand 1.5 apart, column 3 at x -1.5 and column 4 at 0, so -0.75 is equally far
        // from both. Distance cannot decide here, only the order of contact.
        Drag(5, 1, Screen(-0.75f, 2.8f), 60);
        nlohmann::json table = Table();
        EXPECT_EQ(table["columns"][c.expected - 1].size(), 2u) << "from column " << c.from;
        EXPECT_TRUE(table["columns"][c.from - 1].empty()) << "from column " << c.from;
        EXPECT_EQ(table["countMoves"], 1);
    }
}

TEST_F(TableTest, Drop_DraggedOntoALegalCardAndOffAgainReturnsDespiteItsHint)
{
    Deal(3);
    Arrange({ { { 5, 1 } }, {}, { { 6, 3 } } });
    // Without a prepared hint the card would have nowhere to go and its return would prove
    // nothing, so the hint is made sure of first.
    ASSERT_EQ(Table()["columns"][0][0]["drop"]["kind"], AddKind::HorizontalByHint);
    // Moves the finger in 30 equal steps with one frame after each, so contacts begin and end
    // along the way instead of being jumped over. Counting from 1 skips the start point, which the
    // touch already has, and i = 30 gives t = 1, the exact end. The ten frames afterwards hold the
    // finger still.
    auto path = [&](float x0, float y0, float x1, float y1) {
        for (int i = 1; i <= 30; ++i) {
            float t = static_cast<float>(i) / 30;
            nlohmann::json p = Screen(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
            Touch("move", p["x"], p["y"]);
            Frames(1);
        }
        Frames(10);
    };
    nlohmann::json start = Screen(-4.5f, 2.8f);
    Touch("down", start["x"], start["y"]);
    Frames(1);
    // The first leg ends on the six in column 3, a legal destination; the second leaves it for an
    // empty spot far below column 5. It is this contact, made and then given up, that separates
    // the case from a release that never touched the six.
    path(-4.5f, 2.8f, -1.5f, 2.8f);
    path(-1.5f, 2.8f, 1.5f, -6.0f);
    nlohmann::json end = Screen(1.5f, -6.0f);
    Touch("up", end["x"], end["y"]);
    Frames(30);
    nlohmann::json table = Table();
    EXPECT_EQ(Ids(table["columns"][0]), (std::vector<std::pair<int, int>> { { 5, 1 } }));
    EXPECT_EQ(table["countMoves"], 0);
    EXPECT_NEAR(table["columns"][0][0]["x"].get<float>(), -4.5f, 1e-3);
    EXPECT_NEAR(table["columns"][0][0]["y"].get<float>(), 2.8f, 1e-3);
    EXPECT_EQ(table["columns"][0][0]["layer"], "HAT");
    EXPECT_EQ(table["touchLock"], "free");
}

TEST_F(TableTest, Drop_ReleasedAwayFromItsHintedDestinationPlaysTheHint)
{
    Deal(3);
    Arrange({ { { 5, 1 } }, {}, { { 6, 3 } } });
    // Straight down from column 1 to y -6, the card never comes near the six in column 3, so only
    // the hint can take it there.
    Drag(5, 1, Screen(-4.5f, -6.0f));
    nlohmann::json table = Table();
    EXPECT_EQ(Ids(table["columns"][2]), (std::vector<std::pair<int, int>> { { 6, 3 }, { 5, 1 } }));
    // Face-up cards in a column lie 0.38 below one another: the second one rests at 2.8 - 0.38 =
    // 2.42.
    EXPECT_NEAR(table["columns"][2][1]["y"].get<float>(), 2.8f - 0.38f, 1e-3);
    EXPECT_EQ(table["columns"][2][1]["layer"], "HAT");
}

TEST_F(TableTest, Drop_IllegalDestinationsSendTheCardBack)
{
    // The card under test is the only one in column 1, so its return can be checked at one fixed
    // place. The target is either a named pile or a canvas point.
    struct Case {
        const char* name;
        std::vector<std::vector<C>> columns;
        std::vector<C> waste;
        C card;
        nlohmann::json to;
    };
    const Case cases[] = {
        { "queen on an empty column", { { { 12, 1 } } }, {}, { 12, 1 }, { { "column", 5 } } },
        { "two on an empty foundation", { { { 2, 1 } } }, {}, { 2, 1 }, { { "foundation", 1 } } },
        { "same colour group", { { { 5, 1 } }, {}, { { 6, 2 } } }, {}, { 5, 1 }, { { "column", 3 } } },
        { "two ranks higher", { { { 5, 1 } }, {}, { { 7, 3 } } }, {}, { 5, 1 }, { { "column", 3 } } },
        { "the waste's top card", { { { 5, 1 } } }, { { 4, 1 } }, { 5, 1 }, Screen(2.9f, 5.6f) },
    };
    for (const Case& c : cases) {
        Deal(5);
        Arrange(c.columns, {}, c.waste);
        Drag(c.card.rank, c.card.suit, c.to);
        nlohmann::json table = Table();
        // Asserted before the first element is read, as an empty column would have no rank or
        // position to compare.
        ASSERT_EQ(table["columns"][0].size(), 1u) << c.name;
        EXPECT_EQ(table["columns"][0][0]["rank"], c.card.rank) << c.name;
        EXPECT_NEAR(table["columns"][0][0]["x"].get<float>(), -4.5f, 1e-3) << c.name;
        EXPECT_NEAR(table["columns"][0][0]["y"].get<float>(), 2.8f, 1e-3) << c.name;
        EXPECT_EQ(table["countMoves"], 0) << c.name;
        // A refused drop must leave no undo record either, or a later undo would take back a move
        // that never happened.
        EXPECT_EQ(table["undoSteps"], 0) << c.name;
    }
}

TEST_F(TableTest, Drop_KingTakesAnEmptyColumnAndAceAnEmptyFoundation)
{
    Deal(5);
    Arrange({ { { 13, 3 } }, { { 1, 2 } } });
    Drag(13, 3, { { "column", 5 } });
    Drag(1, 2, { { "foundation", 2 } });
    nlohmann::json table = Table();
    EXPECT_EQ(Ids(table["columns"][4]), (std::vector<std::pair<int, int>> { { 13, 3 } }));
    EXPECT_EQ(Ids(table["foundations"][1]), (std::vector<std::pair<int, int>> { { 1, 2 } }));
    EXPECT_EQ(table["foundations"][1][0]["site"], CardSite::Target);
    EXPECT_EQ(table["countMoves"], 2);
    // The slot's lock follows its occupation: column 1 is free again once the king has left, while
    // column 5 and foundation 2 are locked by the cards they received.
    EXPECT_TRUE(Controller().hori[0]->isLock == false);
    EXPECT_TRUE(Controller().hori[4]->isLock);
    EXPECT_TRUE(Controller().tar[1]->isLock);
}

TEST_F(TableTest, Drop_RunReleasedInTheTopRowFliesBack)
{
    Deal(5);
    Arrange({ { { 6, 3 }, { 5, 1 } }, {}, { { 7, 1 } } });
    // The seven in column 3 would accept the six by rank and colour, yet a release up in the top
    // row above column 1 must not play that move. Dragging the six carries the five along, so both
    // have to come back in order.
    Drag(6, 3, Screen(-4.5f, 6.6f));
    nlohmann::json table = Table();
    EXPECT_EQ(Ids(table["columns"][0]), (std::vector<std::pair<int, int>> { { 6, 3 }, { 5, 1 } }));
    EXPECT_EQ(table["countMoves"], 0);
    EXPECT_NEAR(table["columns"][0][1]["y"].get<float>(), 2.8f - 0.38f, 1e-3);
    EXPECT_EQ(table["touchLock"], "free");
}

TEST_F(TableTest, Drop_RunOfThreeCountsThreeMovesAndOneUndoStep)
{
    Deal(5);
    Arrange({ { { 2, 2, false }, { 8, 3 }, { 7, 1 }, { 6, 3 } }, {}, { { 9, 1 } } });
    Drag(8, 3, { { "column", 3 } });
    nlohmann::json table = Table();
    EXPECT_EQ(Ids(table["columns"][2]),
        (std::vector<std::pair<int, int>> { { 9, 1 }, { 8, 3 }, { 7, 1 }, { 6, 3 } }));
    EXPECT_EQ(table["countMoves"], 3);
    // The move counter goes up by one per card, but the whole run is a single undo record, so one
    // undo takes back all three.
    EXPECT_EQ(table["undoKinds"], nlohmann::json::array({ 4 }));
    // Index 0 is the nine that was already there. The three arrivals fan out below it at 2.42,
    // 2.04 and 1.66, and their own column number is updated to 3, counted from 1.
    for (int i = 1; i < 4; ++i) {
        EXPECT_NEAR(table["columns"][2][i]["y"].get<float>(), 2.8f - 0.38f * i, 1e-3);
        EXPECT_EQ(table["columns"][2][i]["layer"], "HAT");
        EXPECT_EQ(table["columns"][2][i]["col"], 3);
    }
    // The face-down card the run lay on is turned up.
    EXPECT_EQ(table["columns"][0][0]["faceUp"], true);
    EXPECT_EQ(table["columns"][0][0]["locked"], false);
    // The record remembers that the move turned a card up, which an undo needs to know to turn it
    // down again.
    EXPECT_EQ(Controller().listUndoInfo.back().OverBack, true);
}

TEST_F(TableTest, Drop_TapPlaysThePreparedMove)
{
    Deal(5);
    Arrange({ {}, { { 9, 4, false }, { 1, 3 } } }, {}, { { 3, 2 }, { 1, 1 } });
    // Both aces go to the first free foundation in the order of the taps: the column's ace to the
    // first, the waste's to the second. The waste ace can be tapped because it is listed last,
    // which makes it the top.
    Tap(1, 3);
    Tap(1, 1);
    nlohmann::json table = Table();
    EXPECT_EQ(Ids(table["foundations"][0]), (std::vector<std::pair<int, int>> { { 1, 3 } }));
    EXPECT_EQ(Ids(table["foundations"][1]), (std::vector<std::pair<int, int>> { { 1, 1 } }));
    EXPECT_EQ(table["countMoves"], 2);
    EXPECT_EQ(table["undoKinds"], nlohmann::json::array({ 3, 3 }));
    // The waste is laid out again: the second card is now its playable top.
    EXPECT_EQ(table["waste"].back()["locked"], false);
    EXPECT_NEAR(table["waste"].back()["x"].get<float>(), 2.9f, 1e-3);
    EXPECT_EQ(table["columns"][1][0]["faceUp"], true);
}

TEST_F(TableTest, Drop_TapWithoutAPreparedMoveOnlySettles)
{
    Deal(5);
    Arrange({ { { 5, 1 } } });
    // The state is read directly after the command because the lock says "settling" only for a
    // short time; 30 frames later it must be free again.
    Do({ { "op", "tap_card" }, { "rank", 5 }, { "suit", 1 } });
    EXPECT_EQ(Table()["touchLock"], "settling");
    Frames(30);
    nlohmann::json table = Table();
    EXPECT_EQ(table["touchLock"], "free");
    EXPECT_EQ(table["countMoves"], 0);
    EXPECT_EQ(table["columns"][0][0]["layer"], "HAT");
}

TEST_F(TableTest, Drop_AceReleasedOnAnEmptyFoundationLandsThereWhicheverContactsBeganTogether)
{
    // Dragged up and left, the ace meets the foundation above its column and its destination in the
    // same step; released on the destination, it belongs there.
    struct Case {
        int column;
        int foundation;
    };
    // In each case the foundation has a lower number than the column, which makes the drag go up
    // and to the left.
    for (Case c : { Case { 4, 3 }, Case { 3, 1 }, Case { 2, 1 }, Case { 4, 2 } }) {
        Deal(1);
        // Seven columns are created so that the ace can be put into one by index; the others stay
        // empty.
        std::vector<std::vector<C>> columns(7);
        columns[static_cast<size_t>(c.column - 1)] = { { 1, 3 } };
        Arrange(columns);
        Drag(1, 3, { { "foundation", c.foundation } }, 60);
        nlohmann::json table = Table();
        EXPECT_EQ(
            Ids(table["foundations"][c.foundation - 1]), (std::vector<std::pair<int, int>> { { 1, 3 } }))
            << "column " << c.column << " to foundation " << c.foundation;
        EXPECT_EQ(table["countMoves"], 1) << "column " << c.column << " to foundation " << c.foundation;
        EXPECT_EQ(table["touchLock"], "free");
    }
}
