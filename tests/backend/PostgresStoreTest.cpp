#include "tests/backend/StatsServerFixture.h"
#include "tools/stats-server/StatsServer.h"

#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

using namespace backendtest;

namespace {

// Faults only a database server has: connections cut under the server, a database that turns
// clients away, a password in the address.
class PostgresStoreTest : public StatsServerFixture {
protected:
    // Ends every session of the server on the test's database and waits until they are gone.
    void CutConnections()
    {
        std::string error;
        ASSERT_TRUE(
            AdminExec("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname = '"
                    + scratch.database + "' AND pid <> pg_backend_pid()",
                error))
            << error;
    }

    void AllowConnections(bool allowed)
    {
        std::string error;
        ASSERT_TRUE(AdminExec(
            "ALTER DATABASE " + scratch.database + " WITH ALLOW_CONNECTIONS " + (allowed ? "true" : "false"),
            error))
            << error;
    }

    static std::string PasswordOf(const std::string& url)
    {
        size_t user = url.find("://") + 3;
        size_t colon = url.find(':', user);
        size_t at = url.find('@', user);
        return colon < at && at != std::string::npos ? url.substr(colon + 1, at - colon - 1) : std::string();
    }
};

} // namespace

TEST_P(PostgresStoreTest, Store_ReconnectsAfterItsConnectionsAreCutAndKeepsEachReportOnce)
{
    ASSERT_EQ(Registration("dev-1"), 200);
    ASSERT_EQ(GameStart("dev-1"), 200);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        CutConnections();
        EXPECT_EQ(GameStart("dev-1"), 200);
        CutConnections();
        EXPECT_EQ(Registration("dev-" + std::to_string(round + 2)), 200);
    }
    EXPECT_EQ(stats->Store().EventCount("gamestart"), 4) << "each answered report once, none lost";
    EXPECT_EQ(stats->Store().DeviceCount(), 4);
}

TEST_P(PostgresStoreTest, Store_AnswersFailureWithinItsBoundWhileTheDatabaseTurnsItAway)
{
    Serve({ .storeRetryFor = std::chrono::milliseconds(300) });
    ASSERT_EQ(Registration("dev-1"), 200);
    ASSERT_EQ(GameStart("dev-1"), 200);

    std::stringstream captured;
    std::streambuf* saved = std::cerr.rdbuf(captured.rdbuf());
    AllowConnections(false);
    CutConnections();
    int start = GameStart("dev-1");
    int pass = LevelPass("dev-1");
    int registration = Registration("dev-2");
    auto summary = Get("/api/summary?days=2");
    std::cerr.rdbuf(saved);
    AllowConnections(true);

    EXPECT_EQ(start, 500) << "never taken as stored, nor as a refusal";
    EXPECT_EQ(pass, 500);
    EXPECT_EQ(registration, 500);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->status, 500);
    const std::string log = captured.str();
    EXPECT_NE(log.find("lost the connection to PostgreSQL"), std::string::npos) << log;
    EXPECT_NE(log.find("gave up reconnecting"), std::string::npos) << log;
    const std::string password = PasswordOf(scratch.where);
    ASSERT_FALSE(password.empty());
    EXPECT_EQ(log.find(password), std::string::npos) << "the log never shows the password";

    EXPECT_EQ(GameStart("dev-1"), 200) << "served again once the database lets it in";
    EXPECT_EQ(stats->Store().EventCount("gamestart"), 2);
    EXPECT_EQ(stats->Store().EventCount("pass"), 0);
    EXPECT_FALSE(stats->Store().IsRegistered("dev-2"));
}

TEST_P(PostgresStoreTest, Open_SaysWhereTheStoreIsWithoutItsPassword)
{
    const std::string password = PasswordOf(scratch.where);
    ASSERT_FALSE(password.empty());
    const std::string shown = stats->Store().Describe();
    EXPECT_EQ(shown.find(password), std::string::npos) << shown;
    EXPECT_NE(shown.find("/" + scratch.database), std::string::npos) << shown;

    const std::string wrong = "wrong-secret-7070";
    std::string withWrong = scratch.where;
    withWrong.replace(withWrong.find(password), password.size(), wrong);
    struct Case {
        std::string address;
        const char* says;
    };
    const Case cases[] = {
        { withWrong, "password authentication failed" },
        { "postgresql://stats:" + wrong + "@127.0.0.1:1/none",
            "cannot connect to PostgreSQL stats@127.0.0.1:1/none" },
        { "postgresql://stats:" + wrong + "@[::1/x", "not a valid connection address" },
    };
    for (const Case& c : cases) {
        std::string error;
        auto server = stats::StatsServer::Open(
            { .host = "127.0.0.1", .port = 0, .db = c.address, .limits = {} }, error);
        EXPECT_FALSE(server);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find(wrong), std::string::npos) << error;
    }
}

namespace {

// A PostgreSQL server of the test's own, for a fault that would stop every other test's commits.
class OwnPostgres {
public:
    explicit OwnPostgres(const std::filesystem::path& parent)
        : folder(parent / "own-postgres")
    {
        std::filesystem::create_directories(folder);
        url = Run("start");
    }
    ~OwnPostgres() { Run("stop"); }

    std::string url;

private:
    std::string Run(const char* action) const
    {
        const std::string command = std::string(LK_SOURCE_DIR) + "/tools/stats-server/scratch-postgres.sh "
            + action + " '" + folder.string() + "'";
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (fgets(buffer, sizeof buffer, pipe))
                output += buffer;
            pclose(pipe);
        }
        while (!output.empty() && output.back() == '\n')
            output.pop_back();
        return output;
    }

    std::filesystem::path folder;
};

// A server of its own whose commits can be held: each waits, once flushed, for a standby that never
// comes, until the test lets them go.
class PostgresCommitFateTest : public ReporterTest {
protected:
    void HoldCommits(bool held)
    {
        std::string error;
        ASSERT_TRUE(ExecAt(own->url,
            held ? "ALTER SYSTEM SET synchronous_standby_names = 'absent'"
                 : "ALTER SYSTEM RESET synchronous_standby_names",
            error))
            << error;
        ASSERT_TRUE(ExecAt(own->url, "SELECT pg_reload_conf()", error)) << error;
    }

    // Waits, in bounded steps, until a commit waits for the standby.
    bool AwaitHeldCommit()
    {
        for (int i = 0; i < 2000; ++i) {
            std::string none;
            if (ExecAt(own->url,
                    "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_stat_activity WHERE wait_event = 'SyncRep') "
                    "THEN RAISE EXCEPTION 'none waiting'; END IF; END $$",
                    none))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::unique_ptr<OwnPostgres> own;
};

} // namespace

// The commit reaches the disk, then the connection goes before its answer: the report is stored, so it
// is answered as stored, and a second commit of it would have doubled it.
TEST_F(PostgresCommitFateTest, Store_AnswersACommitWhoseAnswerWasLostAsStoredOnce)
{
    if (!PostgresAdminUrl())
        GTEST_SKIP()
            << "LK_TEST_POSTGRES_URL is not set: tools/test.sh starts a PostgreSQL server for these tests";
    own = std::make_unique<OwnPostgres>(folder);
    ASSERT_EQ(own->url.rfind("postgresql://", 0), 0u) << "the scratch server did not start";
    std::string error;
    auto stats
        = stats::StatsServer::Open({ .host = "127.0.0.1", .port = 0, .db = own->url, .limits = {} }, error);
    ASSERT_TRUE(stats) << error;
    stats->Start();
    httplib::Client client("127.0.0.1", stats->Port());
    client.set_read_timeout(60, 0);
    ASSERT_EQ(client.Post(kDevice, httplib::Params { { "device_id", "dev-1" } })->status, 200);

    HoldCommits(true);
    int status = 0;
    std::thread report([&] {
        auto answer = client.Post(
            kGameStart, httplib::Params { { "device_id", "dev-1" }, { "game_id", "39" }, { "data", "{}" } });
        status = answer ? answer->status : -1;
    });
    bool held = AwaitHeldCommit();
    bool cut = held
        && ExecAt(own->url,
            "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE wait_event = 'SyncRep'",
            error);
    HoldCommits(false);
    report.join();

    EXPECT_TRUE(held) << "the commit was never seen waiting";
    EXPECT_TRUE(cut) << error;
    EXPECT_EQ(status, 200);
    EXPECT_EQ(stats->Store().EventCount("gamestart"), 1);
    stats.reset();
}

TEST_F(PostgresCommitFateTest, Store_PutsTheReportsThatArriveDuringACommitInTheNextOneTogether)
{
    if (!PostgresAdminUrl())
        GTEST_SKIP()
            << "LK_TEST_POSTGRES_URL is not set: tools/test.sh starts a PostgreSQL server for these tests";
    own = std::make_unique<OwnPostgres>(folder);
    ASSERT_EQ(own->url.rfind("postgresql://", 0), 0u) << "the scratch server did not start";
    std::string error;
    auto stats
        = stats::StatsServer::Open({ .host = "127.0.0.1", .port = 0, .db = own->url, .limits = {} }, error);
    ASSERT_TRUE(stats) << error;
    stats->Start();
    auto post = [&](const std::string& path, const httplib::Params& form) {
        httplib::Client client("127.0.0.1", stats->Port());
        client.set_read_timeout(60, 0);
        auto answer = client.Post(path, form);
        return answer ? answer->status : -1;
    };
    ASSERT_EQ(post(kDevice, { { "device_id", "dev-1" } }), 200);
    const httplib::Params report { { "device_id", "dev-1" }, { "game_id", "39" }, { "data", "{}" } };

    HoldCommits(true);
    constexpr int kLater = 5;
    std::vector<int> statuses(1 + kLater, 0);
    std::vector<std::thread> senders;
    senders.emplace_back([&] { statuses[0] = post(kGameStart, report); });
    bool held = AwaitHeldCommit();
    for (int i = 1; i <= kLater; ++i)
        senders.emplace_back([&, i] { statuses[i] = post(kGameStart, report); });
    for (int i = 0; i < 2000 && stats->Store().QueuedReports() < kLater; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    size_t queued = stats->Store().QueuedReports();
    HoldCommits(false);
    for (auto& sender : senders)
        sender.join();

    EXPECT_TRUE(held) << "the first commit was never seen waiting";
    EXPECT_EQ(queued, static_cast<size_t>(kLater));
    EXPECT_EQ(statuses, std::vector<int>(1 + kLater, 200));
    // Rows of one transaction share its id.
    ASSERT_TRUE(ExecAt(own->url,
        "DO $$ BEGIN IF (SELECT count(DISTINCT xmin::text) FROM events) <> 2 OR (SELECT count(*) FROM "
        "events) <> 6 "
        "THEN RAISE EXCEPTION 'not two commits of one and five'; END IF; END $$",
        error))
        << error;
    stats.reset();
}

INSTANTIATE_TEST_SUITE_P(Server, PostgresStoreTest, ::testing::Values(StoreKind::Postgres), StoreName);
