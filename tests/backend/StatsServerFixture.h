#pragma once

#include "tests/backend/ReporterFixture.h"
#include "tests/backend/StoreCases.h"
#include "tools/stats-server/StatsServer.h"

#include <httplib.h>

#include <atomic>
#include <cerrno>
#include <poll.h>

namespace backendtest {

// 2027-01-03 12:30:00 UTC.
inline constexpr int64_t kNoon = 1798979400;
inline constexpr int64_t kDay = 86400;

// The reference server in-process on a free loopback port, with its store in a temporary folder or a
// database of its own, and a clock the test sets.
class StatsServerFixture
    : public ReporterTest
    , public ::testing::WithParamInterface<StoreKind> {
protected:
    void SetUp() override
    {
        ReporterTest::SetUp();
        std::string reason;
        if (!scratch.Make(GetParam(), folder, reason)) {
            if (!PostgresAdminUrl())
                GTEST_SKIP() << reason;
            FAIL() << reason;
        }
        Serve();
    }

    void TearDown() override
    {
        ReporterTest::TearDown();
        stats.reset();
    }

    void Serve(stats::ServerLimits limits = {})
    {
        stats.reset();
        std::string error;
        stats = stats::StatsServer::Open({ .host = "127.0.0.1",
                                             .port = 0,
                                             .db = scratch.where,
                                             .limits = limits,
                                             .pageFolder = LK_STATS_PAGE_DIR,
                                             .clock = [this] { return now.load(); } },
            error);
        ASSERT_TRUE(stats) << error;
        stats->Start();
    }

    httplib::Result Get(const std::string& path)
    {
        httplib::Client client("127.0.0.1", stats->Port());
        return client.Get(path);
    }

    // Sends the bytes on a connection of its own and reads the answer until the server closes it.
    std::string RawExchange(const std::string& request)
    {
        int fd = Connect();
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        std::string answer;
        char buffer[4096];
        pollfd ready { fd, POLLIN, 0 };
        // Bounded, so that a server that never answers fails the test instead of hanging it.
        while (poll(&ready, 1, 20000) > 0) {
            ssize_t got = recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            answer.append(buffer, static_cast<size_t>(got));
        }
        close(fd);
        return answer;
    }

    // Everything the server sends on the connection until it closes it; bounded, so that a server that
    // never closes fails the test instead of hanging it.
    static std::string ReadUntilClosed(int fd)
    {
        std::string answer;
        char buffer[4096];
        pollfd ready { fd, POLLIN, 0 };
        while (poll(&ready, 1, 20000) > 0) {
            ssize_t got = recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                return answer;
            answer.append(buffer, static_cast<size_t>(got));
        }
        return answer + "<never closed>";
    }

    // Open, with nothing from the server waiting: neither an answer nor the end of the connection.
    static bool IsOpenAndSilent(int fd)
    {
        char byte;
        return recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }

    // Waits, in bounded steps, until the server holds this many connections.
    bool AwaitConnections(size_t count) const
    {
        for (int i = 0; i < 3000 && stats->ConnectionCount() != count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return stats->ConnectionCount() == count;
    }

    int Connect() const
    {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(stats->Port()));
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return fd;
    }

    httplib::Result Post(const std::string& path, const httplib::Params& form)
    {
        httplib::Client client("127.0.0.1", stats->Port());
        return client.Post(path.c_str(), form);
    }

    int GameStart(const std::string& device)
    {
        auto result = Post(kGameStart, { { "device_id", device }, { "game_id", "39" }, { "data", "{}" } });
        return result ? result->status : -1;
    }

    int LevelPass(const std::string& device)
    {
        auto result = Post(kPass,
            { { "device_id", device }, { "game_id", "39" }, { "data", "{}" }, { "event_count", "1" } });
        return result ? result->status : -1;
    }

    int Registration(const std::string& device)
    {
        auto result = Post(kDevice, { { "device_id", device } });
        return result ? result->status : -1;
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(stats->Port()); }

    std::atomic<int64_t> now = kNoon;
    ScratchStore scratch;
    std::unique_ptr<stats::StatsServer> stats;
};

} // namespace backendtest
