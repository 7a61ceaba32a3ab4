#include "tests/backend/StatsServerFixture.h"
#include "tools/stats-server/StatsServer.h"

#include <httplib.h>

#include <iostream>
#include <sstream>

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

INSTANTIATE_TEST_SUITE_P(Server, PostgresStoreTest, ::testing::Values(StoreKind::Postgres), StoreName);
