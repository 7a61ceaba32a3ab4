/*
 * Covers the settable wall clock, the parsing of local date and time, the seeded random generator
 * and the loading of text resources. The clock test relies on the engine's fixed frame step, so a
 * set time moves on by a known amount. The resource test builds a small folder tree, points the
 * loader at it and tries several ways out of it.
 */
#include "engine/core/WallClock.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

TEST(WallClock, SetClockAdvancesWithFramesAcrossMidnight)
{
    Engine engine;
    WallClock& clock = engine.GetWallClock();
    clock.SetLocal(*LocalDateTime::Parse("2026-12-31T23:59:59"));
    int64_t before = clock.UtcSeconds();
    EXPECT_EQ(clock.LocalNow().ToString(), "2026-12-31T23:59:59");
    // Sixty frames make one second, which carries the time over the end of the day, month and year
    // at once.
    engine.RunFrames(60);
    EXPECT_EQ(clock.LocalNow().ToString(), "2027-01-01T00:00:00");
    EXPECT_EQ(clock.UtcSeconds() - before, 1);
    EXPECT_EQ(clock.LocalNow().DayNumber() - LocalDateTime::Parse("2026-12-31T00:00:00")->DayNumber(), 1);
}

TEST(WallClock, ParseRejectsWhatIsNotAMoment)
{
    for (const char* bad : { "", "2026-02-30T00:00:00", "2026-13-01T00:00:00", "2026-01-01 00:00:00",
             "2026-01-01T24:00:00", "2026-01-01T00:00:00Z", "tomorrow" })
        EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;
    // Days count from Sunday as 0, so both of these Thursdays give 4. The first is also a leap
    // day, which must parse.
    EXPECT_EQ(LocalDateTime::Parse("2024-02-29T12:30:05")->DayOfWeek(), 4);
    EXPECT_EQ(LocalDateTime::Parse("1970-01-01T00:00:00")->DayOfWeek(), 4);
}

TEST(Random, SeededGeneratorRepeatsAndStaysInRange)
{
    Engine engine;
    Random::InitState(42);
    std::vector<int> first;
    first.reserve(100);
    // The upper bound is left out for whole numbers, so 0 to 9 can come up; equal bounds, as
    // tested below, return that value.
    for (int i = 0; i < 100; ++i)
        first.push_back(Random::Range(0, 10));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Random::Range(0, 10), first[static_cast<size_t>(i)]);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](int v) { return v >= 0 && v < 10; }));
    EXPECT_EQ(Random::Range(5, 5), 5);
    float f = Random::Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
}

TEST(Resources, LoadsUnderRootAndRefusesPathsLeavingIt)
{
    // The process id keeps the roots of test runs at the same time apart.
    auto root = std::filesystem::temp_directory_path() / ("lk-resources-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Solitaire/Table");
    std::ofstream(root / "Solitaire/Table/CollectList.json") << "[1]";
    // The file really exists beside the root, so "../outside" and "link/outside" are refused for
    // leaving the root and not because nothing is there.
    std::ofstream(root.parent_path() / "outside.json") << "secret";
    std::filesystem::create_directory_symlink(root.parent_path(), root / "link");
    Resources::SetRoot(root);

    EXPECT_EQ(Resources::LoadText("Solitaire/Table/CollectList"), "[1]");
    EXPECT_FALSE(Resources::LoadText("Solitaire/Table/Missing"));
    EXPECT_FALSE(Resources::LoadText("../outside"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
    EXPECT_FALSE(Resources::LoadText("link/outside"));
    // Removes the link itself without following it, so the temporary folder it points to stays.
    std::filesystem::remove_all(root);
    std::filesystem::remove(root.parent_path() / "outside.json");
}
