#include "tests/backend/StatsServerFixture.h"
#include "tools/stats-server/StatsServer.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace backendtest;
namespace fs = std::filesystem;

namespace {

// The operator's page in a real Chromium, driven by playwright-core, over a server holding a known
// set of reports.
class StatsPageTest : public StatsServerFixture {
protected:
    static std::optional<fs::path> Chromium()
    {
        if (const char* chosen = std::getenv("LK_CHROMIUM"); chosen && *chosen)
            return fs::path(chosen);
        std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
        for (std::string folder; std::getline(path, folder, ':');) {
            if (!folder.empty() && fs::exists(fs::path(folder) / "chromium"))
                return fs::path(folder) / "chromium";
        }
        return std::nullopt;
    }

    static std::string Quoted(const std::string& text)
    {
        std::string quoted = "'";
        for (char c : text)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

    // What the page's charts hold, as the browser check prints it; null with the output on failure.
    nlohmann::json LoadPage(const fs::path& chromium, const fs::path& screenshot, std::string& output)
    {
        const std::string command = "NODE_PATH=" + Quoted(LK_STATS_NODE_MODULES) + " node "
            + Quoted(std::string(LK_SOURCE_DIR) + "/tests/backend/StatsPageCheck.cjs") + " "
            + Quoted(Url() + "/") + " " + Quoted(screenshot.string()) + " " + Quoted(chromium.string())
            + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return nullptr;
        char buffer[4096];
        size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        int status = pclose(pipe);
        if (status != 0)
            return nullptr;
        size_t line = output.rfind('\n', output.size() - 2);
        return nlohmann::json::parse(output.substr(line == std::string::npos ? 0 : line + 1), nullptr, false);
    }
};

} // namespace

TEST_P(StatsPageTest, Page_DrawsEachDayAndTheLastHourFromTheStore)
{
    auto chromium = Chromium();
    if (!chromium)
        GTEST_SKIP() << "Chromium is not installed; tools/install-deps.sh installs it";
    ASSERT_TRUE(fs::exists(fs::path(LK_STATS_NODE_MODULES) / "playwright-core")) << LK_STATS_NODE_MODULES;

    // One device reports every game; it registered before the fortnight the page shows.
    now = kNoon - 20 * kDay;
    ASSERT_EQ(Registration("player"), 200);
    struct Seed {
        int daysBack;
        int minutesBack;
        int registrations, gameStarts, passes;
    };
    const Seed seeds[] = {
        { 6, 0, 2, 3, 1 },
        { 3, 0, 1, 5, 4 },
        { 1, 0, 0, 2, 2 },
        { 0, 40, 1, 1, 0 },
        { 0, 10, 0, 2, 1 },
        { 0, 1, 0, 1, 2 },
    };
    std::vector<int64_t> registrations(14, 0), gameStarts(14, 0), passes(14, 0);
    std::vector<int64_t> hourStarts(60, 0), hourPasses(60, 0);
    int devices = 0;
    for (const Seed& seed : seeds) {
        now = kNoon - int64_t { seed.daysBack } * kDay - int64_t { seed.minutesBack } * 60;
        for (int i = 0; i < seed.registrations; ++i)
            ASSERT_EQ(Registration("device-" + std::to_string(++devices)), 200);
        for (int i = 0; i < seed.gameStarts; ++i)
            ASSERT_EQ(GameStart("player"), 200);
        for (int i = 0; i < seed.passes; ++i)
            ASSERT_EQ(LevelPass("player"), 200);
        registrations[13 - seed.daysBack] += seed.registrations;
        gameStarts[13 - seed.daysBack] += seed.gameStarts;
        passes[13 - seed.daysBack] += seed.passes;
        if (seed.daysBack == 0) {
            hourStarts[59 - seed.minutesBack] += seed.gameStarts;
            hourPasses[59 - seed.minutesBack] += seed.passes;
        }
    }
    ASSERT_EQ(GameStart("stranger"), 403) << "refused, so never drawn";
    now = kNoon;

    const fs::path screenshot = fs::read_symlink("/proc/self/exe").parent_path()
        / ("stats-page-" + StoreName({ GetParam(), 0 }) + ".png");
    fs::remove(screenshot);
    std::string output;
    nlohmann::json seen = LoadPage(*chromium, screenshot, output);
    ASSERT_TRUE(seen.is_object()) << output;
    EXPECT_EQ(seen["state"], "ready") << output;
    EXPECT_EQ(seen["problems"], nlohmann::json::array()) << output;

    const auto& daily = seen["daily"];
    ASSERT_TRUE(daily.is_object()) << output;
    EXPECT_EQ(daily["labels"], nlohmann::json({ "Day", "Registrations", "Game starts", "Level passes" }));
    std::vector<int64_t> days;
    for (int64_t back = 13; back >= 0; --back)
        days.push_back((kNoon / kDay - back) * kDay);
    EXPECT_EQ(daily["data"][0].get<std::vector<int64_t>>(), days) << "midnight UTC of each day";
    EXPECT_EQ(daily["data"][1].get<std::vector<int64_t>>(), registrations);
    EXPECT_EQ(daily["data"][2].get<std::vector<int64_t>>(), gameStarts);
    EXPECT_EQ(daily["data"][3].get<std::vector<int64_t>>(), passes);
    for (const auto& ink : daily["ink"])
        EXPECT_GT(ink.get<int>(), 20) << "every series is drawn in its colour: " << daily["ink"];

    const auto& hour = seen["lastHour"];
    ASSERT_TRUE(hour.is_object()) << output;
    EXPECT_EQ(hour["data"][0].size(), 60u);
    EXPECT_EQ(hour["data"][0].back(), kNoon / 60 * 60);
    EXPECT_EQ(hour["data"][2].get<std::vector<int64_t>>(), hourStarts);
    EXPECT_EQ(hour["data"][3].get<std::vector<int64_t>>(), hourPasses);
    EXPECT_GT(hour["ink"][1].get<int>(), 20) << hour["ink"];

    const nlohmann::json totals = nlohmann::json::array({ nlohmann::json::array({ "registrations", "4" }),
        nlohmann::json::array({ "gameStarts", "14" }), nlohmann::json::array({ "passes", "10" }) });
    EXPECT_EQ(seen["totals"], totals);
    EXPECT_TRUE(fs::exists(screenshot)) << screenshot;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StatsPageTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);
