/*
 * Checks that the game clock starts at the deal, by stepping to the first frame that has a table
 * and reading the clock there and 3.1 seconds later.
 */
#include "GameSession.h"

TEST(TableClock, Clock_FirstGameCountsFromTheDealNotFromTheLaunchPanel)
{
    GameSession game;
    // Frame by frame until the launch panel hands over and the table has dealt.
    nlohmann::json state;
    // Single frames matter: a longer step could pass the deal and find the clock already running.
    // The limit is 1200 frames.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        game.Send({ { "op", "frames" }, { "n", 1 } });
        state = game.State();
        if (!state["table"].is_null())
            break;
    }
    ASSERT_FALSE(state["table"].is_null());
    EXPECT_NE(state["panels"]["launchPanel"], true);
    ASSERT_GT(state["time"].get<double>(), 5.0) << "the launch panel should have run first";
    EXPECT_EQ(state["clock"]["minute"], 0);
    EXPECT_EQ(state["clock"]["second"], 0);
    EXPECT_EQ(state["clock"]["lastSecond"], 0);
    // The extra 0.1 keeps the reading clear of the tick at 3 seconds.
    game.Send({ { "op", "wait" }, { "s", 3.1 } });
    state = game.State();
    EXPECT_EQ(state["clock"]["second"], 3);
    EXPECT_EQ(state["clock"]["lastSecond"], 3);
}
