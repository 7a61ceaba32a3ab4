#include "tools/stats-server/StatsServer.h"

#include "tests/backend/ReporterFixture.h"

#include <httplib.h>

using namespace backendtest;

namespace {

// The reference server in-process on a free loopback port, with its database in a temporary folder.
class StatsServerTest : public ReporterTest {
protected:
    void SetUp() override
    {
        ReporterTest::SetUp();
        Serve();
    }

    void TearDown() override
    {
        ReporterTest::TearDown();
        stats.reset();
    }

    void Serve()
    {
        stats.reset();
        std::string error;
        stats
            = stats::StatsServer::Open({ .host = "127.0.0.1", .port = 0, .db = folder / "stats.db" }, error);
        ASSERT_TRUE(stats) << error;
        stats->Start();
    }

    httplib::Result Post(const std::string& path, const httplib::Params& form)
    {
        httplib::Client client("127.0.0.1", stats->Port());
        return client.Post(path.c_str(), form);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(stats->Port()); }

    std::unique_ptr<stats::StatsServer> stats;
};

} // namespace

TEST_F(StatsServerTest, Server_RefusesReportsOfUnknownDevicesUntilTheyRegister)
{
    const httplib::Params pass { { "device_id", "dev-1" }, { "game_id", "39" }, { "data", "{}" },
        { "event_count", "1" } };
    auto refused = Post(kPass, pass);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);

    auto registered = Post(kDevice, { { "device_id", "dev-1" } });
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->status, 200);
    EXPECT_EQ(Post(kPass, pass)->status, 200);
    EXPECT_EQ(
        Post(kGameStart, { { "device_id", "dev-1" }, { "game_id", "39" }, { "data", "{}" } })->status, 200);

    EXPECT_EQ(stats->Store().DeviceCount(), 1);
    EXPECT_EQ(stats->Store().EventCount("pass"), 2) << "the refused report is recorded too";
    EXPECT_EQ(stats->Store().EventCount("gamestart"), 1);
}

TEST_F(StatsServerTest, Server_AnswersMalformedReportsWith400AndRecordsNothing)
{
    Post(kDevice, { { "device_id", "dev-1" } });
    const std::vector<std::pair<std::string, httplib::Params>> cases {
        { kDevice, {} },
        { kGameStart, { { "game_id", "39" }, { "data", "{}" } } },
        { kGameStart, { { "device_id", "dev-1" }, { "game_id", "thirty-nine" }, { "data", "{}" } } },
        { kGameStart, { { "device_id", "dev-1" }, { "game_id", "39" } } },
        { kPass, { { "device_id", "dev-1" }, { "game_id", "39" }, { "data", "{}" } } },
        { kPass,
            { { "device_id", "dev-1" }, { "game_id", "39" }, { "data", "{}" }, { "event_count", "1x" } } },
    };
    for (const auto& [path, form] : cases) {
        auto result = Post(path, form);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400) << path << " " << result->body;
    }
    EXPECT_EQ(stats->Store().EventCount("gamestart") + stats->Store().EventCount("pass"), 0);
}

TEST_F(StatsServerTest, Store_KeepsHostileDeviceIdsAsPlainDataAcrossRestarts)
{
    const std::string hostile = "x'); DROP TABLE devices; --";
    EXPECT_EQ(Post(kDevice, { { "device_id", hostile } })->status, 200);
    Serve();
    EXPECT_TRUE(stats->Store().IsRegistered(hostile));
    EXPECT_FALSE(stats->Store().IsRegistered("x"));
    EXPECT_EQ(stats->Store().DeviceCount(), 1);
}

TEST_F(StatsServerTest, Open_FailsClearlyWhenThePortIsTaken)
{
    std::string error;
    auto second = stats::StatsServer::Open(
        { .host = "127.0.0.1", .port = stats->Port(), .db = folder / "b.db" }, error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find(std::to_string(stats->Port())), std::string::npos) << error;
}

TEST_F(StatsServerTest, Reporter_RegistersOnTheFirstGameStartAndIsCountedFromThenOn)
{
    UseServers({ Url() });
    Launch("machine-a");
    NetAndNoti::NetworkManager* reporter = CreateReporter();
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(stats->Store().DeviceCount(), 1);
    EXPECT_TRUE(stats->Store().IsRegistered(application->DeviceUniqueIdentifier()));
    EXPECT_EQ(stats->Store().EventCount("gamestart"), 1);

    reporter->SendLevelPassEvent("by_step", 0, false, 0, 3);
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(stats->Store().EventCount("pass"), 1);
    EXPECT_EQ(stats->Store().DeviceCount(), 1);
}

TEST(StatsServerCommandLineTest, CommandLine_BadOptionsExitWith2AndGoodOnesAreKept)
{
    struct Case {
        std::vector<const char*> args;
        int exitCode;
    };
    const std::vector<Case> bad {
        { { "--port", "70000" }, 2 },
        { { "--port", "seven" }, 2 },
        { { "--bogus" }, 2 },
        { { "--db", "" }, 2 },
        { { "--host", "" }, 2 },
        { { "stray" }, 2 },
        { { "--help" }, 0 },
    };
    for (const auto& c : bad) {
        std::vector<const char*> argv { "stats-server" };
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        auto result = stats::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(c.args.front());
        EXPECT_FALSE(result.options);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_FALSE(result.message.empty());
    }

    const char* defaults[] = { "stats-server" };
    auto plain = stats::ParseCommandLine(1, defaults);
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->host, "127.0.0.1");
    EXPECT_EQ(plain.options->port, 7070);

    const char* given[] = { "stats-server", "--host", "0.0.0.0", "--port", "8080", "--db", "/tmp/s.db" };
    auto chosen = stats::ParseCommandLine(7, given);
    ASSERT_TRUE(chosen.options);
    EXPECT_EQ(chosen.options->host, "0.0.0.0");
    EXPECT_EQ(chosen.options->port, 8080);
    EXPECT_EQ(chosen.options->db, "/tmp/s.db");
}
