#include "table/CountTime.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class CountTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::PlayerPrefs::Install(engine, std::make_unique<engine::MemoryStore>());
        clock = engine::GameObject::Create("CountTime")->AddComponent<CountTime>();
    }

    engine::Engine engine;
    CountTime* clock = nullptr;
};

TEST_F(CountTimeTest, CountTime_DropsTheFractionBeyondEachWholeSecond)
{
    // At 60 frames a second the float sum needs 61 frames to reach a whole second.
    engine.RunFrames(60);
    EXPECT_EQ(clock->second, 0);
    engine.RunFrames(1);
    EXPECT_EQ(clock->second, 1);
    EXPECT_FLOAT_EQ(clock->milisecond, 0);
    engine.RunFrames(61 * 64);
    EXPECT_EQ(clock->minute, 1);
    EXPECT_EQ(clock->second, 5);
    EXPECT_EQ(clock->lastSecond, 65);
}

TEST_F(CountTimeTest, CountTime_RestartKeepsLastSecondAndWinStopsTheClock)
{
    engine.RunFrames(61 * 3);
    clock->RestartTime();
    EXPECT_EQ(clock->second, 0);
    EXPECT_EQ(clock->lastSecond, 3);
    engine.RunFrames(61);
    EXPECT_EQ(clock->second, 1);
    EXPECT_EQ(clock->lastSecond, 4);
    clock->isWin = true;
    engine.RunFrames(200);
    EXPECT_EQ(clock->second, 1);
    EXPECT_EQ(clock->lastSecond, 4);
    EXPECT_EQ(CountTime::instance.get(), clock);
}

// A window resting on a still table wakes for the clock's next whole second, and not while it is stopped.
TEST_F(CountTimeTest, CountTime_AsksForAFrameAtTheNextWholeSecond)
{
    engine.RunFrames(31);
    EXPECT_NEAR(engine.SecondsUntilWork(), 1.0 - clock->milisecond, 1e-6);
    EXPECT_GT(engine.SecondsUntilWork(), 0.4);
    clock->isWin = true;
    engine.RunFrames(1);
    EXPECT_EQ(engine.SecondsUntilWork(), std::numeric_limits<double>::infinity());
}

} // namespace
