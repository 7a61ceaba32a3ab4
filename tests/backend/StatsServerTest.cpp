/*
 * Runs the statistics server inside the test process and talks to it over loopback, through
 * httplib where a well-formed request will do and through raw sockets where timing or the cut of
 * the bytes matters. What was answered is then compared with what the store holds. Serve replaces
 * the server with a new one on the same store and a new port, so tests with limits of their own
 * call it before they connect, and tests of persistence call it halfway and count again. The last
 * test needs no server and checks only the command line.
 */
#include "tools/stats-server/StatsServer.h"

#include "tests/backend/StatsServerFixture.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <iostream>
#include <poll.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace backendtest;

namespace {

// Adds nothing to the fixture. It gives these tests a suite name of their own, to which the
// instantiation near the end of the file is bound.
class StatsServerTest : public StatsServerFixture { };

} // namespace

TEST_P(StatsServerTest, Server_RefusesReportsOfUnknownDevicesUntilTheyRegister)
{
    const httplib::Params pass { { "device_id", "dev-1" }, { "game_id", "39" }, { "data", "{}" },
        { "event_count", "1" } };
    auto refused = Post(kPass, pass);
    // An httplib result is empty when no answer came at all, and reading a status from it would
    // then be invalid, so this check stops the test first.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 403);

    auto registered = Post(kDevice, { { "device_id", "dev-1" } });
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->status, 200);
    EXPECT_EQ(Post(kPass, pass)->status, 200);
    EXPECT_EQ(
        Post(kGameStart, { { "device_id", "dev-1" }, { "game_id", "39" }, { "data", "{}" } })->status, 200);

    // Of the two passes counted below, one was answered with 403 and one with 200, so EventCount
    // does not tell accepted reports from refused ones.
    EXPECT_EQ(stats->Store().DeviceCount(), 1);
    EXPECT_EQ(stats->Store().EventCount("pass"), 2) << "the refused report is recorded too";
    EXPECT_EQ(stats->Store().EventCount("gamestart"), 1);
}

TEST_P(StatsServerTest, Server_AnswersMalformedReportsWith400AndRecordsNothing)
{
    // The device is registered first, so that the reports naming it cannot be turned away with 403
    // as coming from an unknown one.
    Post(kDevice, { { "device_id", "dev-1" } });
    // Each row has one fault: a missing device, game, data or count, or a number that is not one.
    // "1x" shows that digits followed by other characters are not read as 1.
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
    // Differs from a report refused with 403, which is recorded: a malformed one leaves no trace.
    EXPECT_EQ(stats->Store().EventCount("gamestart") + stats->Store().EventCount("pass"), 0);
}

TEST_P(StatsServerTest, Store_KeepsHostileDeviceIdsAsPlainDataAcrossRestarts)
{
    const std::string hostile = "x'); DROP TABLE devices; --";
    EXPECT_EQ(Post(kDevice, { { "device_id", hostile } })->status, 200);
    // Reopens the same store, so the checks below read what was saved and not what the first
    // server had in memory.
    Serve();
    EXPECT_TRUE(stats->Store().IsRegistered(hostile));
    EXPECT_FALSE(stats->Store().IsRegistered("x"));
    // Counting needs the devices table itself, so this would fail too if the text had been run as
    // SQL.
    EXPECT_EQ(stats->Store().DeviceCount(), 1);
}

TEST_P(StatsServerTest, Server_TakesAFormOfTheBodyLimitAndRefusesOneByteMore)
{
    const size_t limit = stats::StatsServer::kMaxBodyBytes;
    const std::string field = "device_id=";
    // The field name counts towards the limit, so the value is shorter by its 10 bytes and the
    // whole body is exactly the limit.
    const std::string fits = field + std::string(limit - field.size(), 'd');
    httplib::Client client("127.0.0.1", stats->Port());
    auto taken = client.Post(kDevice, fits, "application/x-www-form-urlencoded");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->status, 200) << taken->body;
    auto refused = client.Post(kDevice, fits + "d", "application/x-www-form-urlencoded");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
    auto plain = client.Post(kDevice, fits + "d", "text/plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->status, 413) << "the limit is the same whatever the content type";
    // Only the body that fitted has registered a device. Neither refused one was cut down to the
    // limit and stored.
    EXPECT_EQ(stats->Store().DeviceCount(), 1);
}

TEST_P(StatsServerTest, Server_TakesHeadersOfTheLimitAndRefusesOneByteMoreWith431)
{
    const size_t limit = stats::ServerLimits {}.maxHeaderBytes;
    const std::string body = "device_id=dev-1";
    // Builds a request whose headers, blank line included, are exactly headerBytes long. It asks
    // for the connection to be closed because RawExchange reads until the server does so.
    auto request = [&](size_t headerBytes) {
        std::string head = "POST /api/device HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
            + std::to_string(body.size()) + "\r\n";
        // Padding in lines of a usual length, so that only the total is over.
        while (head.size() + 1000 + 4 < headerBytes)
            head += "X-Pad: " + std::string(1000 - 9, 'p') + "\r\n";
        // Fills what is left: 8 bytes for "X-Last: " and 4 for the two line ends come off the gap.
        // With 500 bytes to go, 488 letters are added, and 8 + 488 + 4 is 500 again.
        head += "X-Last: " + std::string(headerBytes - head.size() - 8 - 4, 'q') + "\r\n\r\n";
        EXPECT_EQ(head.size(), headerBytes);
        return head + body;
    };
    EXPECT_EQ(RawExchange(request(limit)).substr(0, 12), "HTTP/1.1 200");
    EXPECT_EQ(RawExchange(request(limit + 1)).substr(0, 12), "HTTP/1.1 431");
    EXPECT_EQ(stats->Store().DeviceCount(), 1);
}

TEST_P(StatsServerTest, Server_CutsOffSlowClientsSoThatOthersAreServed)
{
    // The cut-off has to cover the whole request. These clients send something every 50 ms, so a
    // limit on silence alone would not end them within 300 ms.
    Serve({ .workers = 4, .requestTimeout = std::chrono::milliseconds(300) });
    // Far more slow clients than workers; each sends a header line every 50 ms and never finishes.
    std::vector<int> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(Connect());
        const std::string start = "POST /api/device HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        send(slow.back(), start.data(), start.size(), MSG_NOSIGNAL);
    }
    std::atomic<bool> stop = false;
    // Shared between the two threads: the trickling one counts it down as it finds connections
    // closed, while the main one waits for it to reach zero.
    std::atomic<int> open = static_cast<int>(slow.size());
    std::thread trickle([&] {
        std::vector<bool> closed(slow.size(), false);
        while (!stop && open > 0) {
            for (size_t i = 0; i < slow.size(); ++i) {
                char byte;
                // A peek that returns 0 means that the server closed its end. With nothing to read
                // it returns -1, and the send that follows finds a connection that was reset.
                // MSG_NOSIGNAL turns that into an error code, where SIGPIPE would end the test
                // process.
                bool ended = closed[i] || recv(slow[i], &byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0
                    || send(slow[i], "X-Slow: 1\r\n", 11, MSG_NOSIGNAL) < 0;
                // Counts each connection down once, although the loop comes past it again in every
                // round.
                if (ended && !closed[i]) {
                    closed[i] = true;
                    --open;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });

    httplib::Client client("127.0.0.1", stats->Port());
    // Generous: only a server that never gets to the request fails here.
    client.set_read_timeout(30, 0);
    auto served = client.Post(kDevice, httplib::Params { { "device_id", "dev-1" } });
    // Waits up to 600 times 50 ms, 30 seconds in all, but goes on as soon as the last slow client
    // has been cut off.
    for (int i = 0; i < 600 && open > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Read before the thread is told to stop, so that it holds what the server did while the
    // clients were still sending.
    int stillOpen = open;
    stop = true;
    // The thread has to end before the sockets are closed, or it might write to a descriptor
    // number that has since been given to something else.
    trickle.join();
    for (int fd : slow)
        close(fd);

    // The checks come after the join on purpose. A failed ASSERT returns from the test, and
    // destroying a thread that is still joinable would end the whole process.
    ASSERT_TRUE(served) << httplib::to_string(served.error());
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(stillOpen, 0) << "the server closes a request that does not arrive in time";
    EXPECT_EQ(stats->Store().DeviceCount(), 1);
}

TEST_P(StatsServerTest, Server_AnswersEveryReportWhileAThousandClientsTrickle)
{
    // The test holds a thousand sockets and so does the server in the same process.
    rlimit files {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    // Raises the soft limit to the hard one, which a process may do without privileges.
    files.rlim_cur = files.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
    constexpr size_t kSlow = 1000;
    // Each slow connection costs two descriptors, the client's end and the server's, hence 2000
    // for them and 200 to spare for everything else.
    ASSERT_GT(files.rlim_cur, 2 * kSlow + 200) << "the system allows too few open files";
    // Cut-offs far beyond the test, so that a slow client is only ever dropped by a fault.
    Serve({ .readTimeout = std::chrono::seconds(120), .requestTimeout = std::chrono::seconds(240) });
    ASSERT_EQ(Post(kDevice, { { "device_id", "dev-1" } })->status, 200);

    std::vector<int> slow;
    for (size_t i = 0; i < kSlow; ++i)
        slow.push_back(Connect());
    // The count must be exactly 1000, so this also waits until the connection of the registration
    // above has gone.
    ASSERT_TRUE(AwaitConnections(kSlow)) << stats->ConnectionCount();
    // Each slow client sends its request a byte at a time and never finishes its headers; the bytes
    // stop well short of the header limit.
    const std::string head = "POST /api/event/gamestart HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string line = "X-Slow: 1\r\n";
    std::atomic<bool> stop = false;
    // Counts finished passes over all the clients, which tells the main thread how far every one
    // of them has got.
    std::atomic<size_t> rounds = 0;
    std::thread trickle([&] {
        // The bound ends the thread even if it is never told to stop. It also caps what one client
        // sends at 4000 bytes, paced at 5 ms or more for each.
        for (size_t sent = 0; !stop && sent < 4000; ++sent) {
            // First the request line and the Host header, then the same 11-byte header line over
            // and over. The blank line that would end the headers never comes.
            char byte = sent < head.size() ? head[sent] : line[(sent - head.size()) % line.size()];
            for (int fd : slow)
                send(fd, &byte, 1, MSG_NOSIGNAL);
            ++rounds;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // The reports start only when every client has sent its complete head, 53 bytes, and one byte
    // more, so that all of them are in the middle of their headers.
    while (rounds < head.size() + 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    const httplib::Params report { { "device_id", "dev-1" }, { "game_id", "39" }, { "data", "{}" } };
    constexpr int kReports = 30;
    int answered = 0;
    for (int i = 0; i < kReports; ++i) {
        // A new client each time means a new connection, so every report has to be accepted and
        // read among the thousand waiting ones.
        httplib::Client client("127.0.0.1", stats->Port());
        // Generous: only a server that never gets to the report fails here.
        client.set_read_timeout(30, 0);
        auto result = client.Post(kGameStart, report);
        answered += result && result->status == 200 ? 1 : 0;
    }
    // Both numbers are taken while the clients still trickle and before anything is closed. Later
    // they would show the end of the test instead of its load.
    size_t openAfter = 0;
    for (int fd : slow)
        openAfter += IsOpenAndSilent(fd) ? 1 : 0;
    size_t heldAfter = stats->ConnectionCount();
    stop = true;
    trickle.join();

    EXPECT_EQ(answered, kReports);
    EXPECT_EQ(openAfter, kSlow) << "every slow client was still waiting, unanswered, while the reports went";
    // At least, not exactly: the server may still count the connection of a report that has just
    // been answered.
    EXPECT_GE(heldAfter, kSlow);
    Serve();
    for (int fd : slow)
        close(fd);
    EXPECT_EQ(stats->Store().EventCount("gamestart"), kReports) << "every answered report is in the file";
}

TEST_P(StatsServerTest, Server_RefusesConnectionsBeyondItsLimitWith503)
{
    Serve({ .maxConnections = 8 });
    std::vector<int> held;
    for (int i = 0; i < 8; ++i) {
        held.push_back(Connect());
        // An unfinished method keeps each place taken by a request that cannot be answered yet.
        send(held.back(), "POST", 4, MSG_NOSIGNAL);
    }
    // connect succeeds as soon as the system has queued the connection, possibly before the server
    // has seen it. Without this wait the next client might not be the ninth.
    ASSERT_TRUE(AwaitConnections(8));

    int refused = Connect();
    EXPECT_EQ(ReadUntilClosed(refused).substr(0, 12), "HTTP/1.1 503");
    close(refused);
    EXPECT_EQ(stats->ConnectionCount(), 8u);
    for (int fd : held)
        EXPECT_TRUE(IsOpenAndSilent(fd)) << "the connections already held are kept";

    close(held.back());
    // The closed descriptor leaves the list, so that the loop at the end does not close its number
    // a second time.
    held.pop_back();
    // The server notices the closed connection a little later. A request sent before that would
    // still meet a full server and get 503.
    ASSERT_TRUE(AwaitConnections(7));
    auto served = Post(kDevice, { { "device_id", "dev-1" } });
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200) << "a freed place serves the next client";
    for (int fd : held)
        close(fd);
}

TEST_P(StatsServerTest, Server_ClosesConnectionsThatIdleOrStall)
{
    // Each wait has a different length, and all are short, because every case below lasts until
    // the server gives up on it.
    Serve({ .readTimeout = std::chrono::milliseconds(200),
        .keepAliveTimeout = std::chrono::milliseconds(100),
        .requestTimeout = std::chrono::milliseconds(400) });
    const std::string whole = "POST /api/device HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 15\r\n\r\n"
                              "device_id=dev-1";
    struct Case {
        const char* what;
        std::string sent;
        // Compared only as the beginning of what came back. An empty text therefore matches
        // anything, and those rows rest on the connection being closed.
        const char* answer;
    };
    const Case cases[] = {
        { "a client that never sends", "", "" },
        { "a kept connection after its answer", whole, "HTTP/1.1 200 OK" },
        { "a request stalled in its headers", "POST /api/device HTTP/1.1\r\nHost: 1", "" },
        { "a request stalled in its body", whole.substr(0, whole.size() - 3), "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int fd = Connect();
        send(fd, c.sent.data(), c.sent.size(), MSG_NOSIGNAL);
        std::string answer = ReadUntilClosed(fd);
        close(fd);
        EXPECT_EQ(answer.substr(0, std::string(c.answer).size()), c.answer);
        EXPECT_EQ(answer.find("<never closed>"), std::string::npos) << answer;
        // The search starts at 1 to pass over an answer at the very beginning, so a hit is a
        // second one.
        EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << "one answer at most: " << answer;
    }
    ASSERT_TRUE(AwaitConnections(0));
    // Only the complete request registered its device. The one cut by 3 bytes, with 12 of its 15
    // body bytes sent, did not.
    EXPECT_EQ(stats->Store().DeviceCount(), 1);
}

TEST_P(StatsServerTest, Server_AnswersRequestsHoweverTheirBytesArrive)
{
    // The device is put into the form as it is, so it must need no escaping. Extra headers have to
    // bring their own line ends.
    auto request = [](const std::string& device, const std::string& extra) {
        std::string body = "device_id=" + device;
        return "POST /api/device HTTP/1.1\r\nHost: 127.0.0.1\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\n"
            + extra + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    // This name hides the system call for the rest of the test, which is why the sockets are
    // closed with ::close.
    const std::string close = "Connection: close\r\n";

    // A byte at a time.
    int fd = Connect();
    for (char byte : request("dev-1", close))
        send(fd, &byte, 1, MSG_NOSIGNAL);
    EXPECT_EQ(ReadUntilClosed(fd).substr(0, 15), "HTTP/1.1 200 OK");
    ::close(fd);

    // Pipelined: three requests in one write, answered in order on the one connection.
    std::string answers = RawExchange(request("dev-2", "") + request("dev-3", "") + request("", close));
    EXPECT_EQ(answers.find("HTTP/1.1 200 OK"), 0u) << answers;
    // Searching from 1 skips the first answer. The third is then looked for after the second,
    // which proves the order: the empty device makes it a 400, so it cannot be mistaken for either
    // of the others.
    size_t second = answers.find("HTTP/1.1 200 OK", 1);
    EXPECT_NE(second, std::string::npos) << answers;
    EXPECT_NE(answers.find("HTTP/1.1 400 Bad Request", second), std::string::npos) << answers;

    // A client that waits for leave before it sends its body.
    fd = Connect();
    std::string waiting = request("dev-4", close + "Expect: 100-continue\r\n");
    // Splits the request just after the blank line, so that the headers go out alone and the body
    // is held back until the server asks for it.
    size_t bodyAt = waiting.find("\r\n\r\n") + 4;
    send(fd, waiting.data(), bodyAt, MSG_NOSIGNAL);
    char interim[64] = {};
    pollfd ready { fd, POLLIN, 0 };
    ASSERT_GT(poll(&ready, 1, 20000), 0);
    // The interim answer is 25 bytes long and fits the buffer easily.
    ssize_t got = recv(fd, interim, sizeof interim - 1, 0);
    // recv returns -1 on failure, which would become an enormous length when cast. Taken as 0, it
    // gives an empty text and an ordinary mismatch.
    EXPECT_EQ(std::string(interim, static_cast<size_t>(std::max<ssize_t>(got, 0))),
        "HTTP/1.1 100 Continue\r\n\r\n");
    send(fd, waiting.data() + bodyAt, waiting.size() - bodyAt, MSG_NOSIGNAL);
    EXPECT_EQ(ReadUntilClosed(fd).substr(0, 15), "HTTP/1.1 200 OK");
    ::close(fd);

    // Chunks, as a client that does not know the length beforehand sends them.
    std::string chunked
        = "POST /api/device HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
          "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n"
          "6\r\ndevice\r\n9;note=x\r\n_id=dev-5\r\n0\r\n\r\n";
    // The chunks carry 6 and 9 bytes, "device" and "_id=dev-5". The field name is split between
    // them, so the form can only be read once they are joined.
    EXPECT_EQ(RawExchange(chunked).substr(0, 15), "HTTP/1.1 200 OK");

    for (const char* device : { "dev-1", "dev-2", "dev-3", "dev-4", "dev-5" })
        EXPECT_TRUE(stats->Store().IsRegistered(device)) << device;
    // The pipelined request without a device was refused, so five devices remain out of six
    // requests.
    EXPECT_EQ(stats->Store().DeviceCount(), 5);
}

TEST_P(StatsServerTest, Server_LogsEveryFieldWithControlCharactersEscaped)
{
    // Looks like a log line of the server itself, but with another address, so it is recognisable
    // if a line break in a field lets it start a line of its own.
    const std::string forged = "stats-server: 10.0.0.1 POST /api/device device=admin -> 200";
    std::stringstream captured;
    // The log goes to std::cerr, whose buffer is swapped for one that the test can read. It must
    // be put back before the stringstream is destroyed, so nothing in between may return early.
    std::streambuf* saved = std::cerr.rdbuf(captured.rdbuf());
    Post(kDevice, { { "device_id", "dev\n" + forged + "\x1b[2J" } });
    Post("/api/x\n" + forged, { { "device_id", "dev-2" } });
    stats->Stop();
    std::cerr.rdbuf(saved);

    const std::string log = captured.str();
    std::istringstream lines(log);
    int count = 0;
    // Two requests must give exactly two lines. A line break written out unescaped would add a
    // third, and that one would begin with the forged address.
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_EQ(line.rfind("stats-server: 127.0.0.1 POST /api/", 0), 0u) << line;
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    }
    EXPECT_EQ(count, 2) << log;
    // The doubled backslashes stand for a single one in the log: the line break appears there as
    // the two characters \n and the escape byte as the four characters \x1b.
    EXPECT_NE(log.find("device=dev\\n" + forged + "\\x1b[2J -> 200"), std::string::npos) << log;
    EXPECT_NE(log.find("/api/x\\n" + forged), std::string::npos) << log;
}

TEST_P(StatsServerTest, Store_FilesAreTheOwnersOnlyAndEveryCommitIsDurable)
{
    EXPECT_EQ(Post(kDevice, { { "device_id", "dev-1" } })->status, 200);
    EXPECT_TRUE(stats->Store().IsDurable());
    // With PostgreSQL the data is not in the test's folder, so there are no files here to look at.
    if (GetParam() != StoreKind::Sqlite)
        return;
    // SQLite keeps its write-ahead log in a second file beside the database, and recent commits
    // can be in that one alone. It needs the same protection.
    for (const char* name : { "stats.db", "stats.db-wal" }) {
        struct stat info { };
        ASSERT_EQ(stat((folder / name).c_str(), &info), 0) << name;
        // The mask leaves the nine permission bits. 0600 lets the owner read and write and gives
        // nobody else anything.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
}

TEST_P(StatsServerTest, Store_KeepsEveryReportOfManyArrivingTogether)
{
    // Goes straight to the store, so that HTTP does not slow the threads down. The reference ends
    // with its server, which is why the count after Serve asks for the store anew.
    stats::StatsStore& store = stats->Store();
    std::atomic<int> stored = 0;
    std::vector<std::thread> senders;
    senders.reserve(16);
    for (int t = 0; t < 16; ++t) {
        // The thread number is captured by value because the loop goes on changing its variable
        // while the threads run.
        senders.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                stats::EventRecord event { .kind = "pass",
                    .deviceId = "dev-" + std::to_string(t),
                    .gameId = 39,
                    .data = std::to_string(i),
                    .eventCount = 1,
                    .accepted = true };
                stored += store.Record(event) ? 1 : 0;
            }
        });
    }
    for (auto& sender : senders)
        sender.join();
    // 16 threads times 25 reports. The first number counts what Record confirmed, the second what
    // the store then holds, and both must be complete.
    EXPECT_EQ(stored, 400);
    EXPECT_EQ(store.EventCount("pass"), 400);
    Serve();
    EXPECT_EQ(stats->Store().EventCount("pass"), 400) << "all of them are in the file";
}

TEST_P(StatsServerTest, Open_FailsClearlyWhenThePortIsTaken)
{
    std::string error;
    // With SQLite the second server gets a file of its own, so that the taken port is the only
    // thing in its way.
    auto second = stats::StatsServer::Open(
        { .host = "127.0.0.1",
            .port = stats->Port(),
            .db = GetParam() == StoreKind::Sqlite ? (folder / "b.db").string() : scratch.where,
            .limits = {} },
        error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find(std::to_string(stats->Port())), std::string::npos) << error;
}

TEST_P(StatsServerTest, Reporter_RegistersOnTheFirstGameStartAndIsCountedFromThenOn)
{
    UseServers({ Url() });
    Launch("machine-a");
    NetAndNoti::NetworkManager* reporter = CreateReporter();
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(stats->Store().DeviceCount(), 1);
    EXPECT_TRUE(stats->Store().IsRegistered(application->DeviceUniqueIdentifier()));
    // A refused report is recorded as well, so a start that was sent before the registration and
    // again after it would count twice here.
    EXPECT_EQ(stats->Store().EventCount("gamestart"), 1);

    reporter->SendLevelPassEvent("by_step", 0, false, 0, 3);
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(stats->Store().EventCount("pass"), 1);
    // The second report must not have registered the machine again.
    EXPECT_EQ(stats->Store().DeviceCount(), 1);
}

TEST_P(StatsServerTest, Summary_CountsRegistrationsStartsAndPassesPerDayAndTheLastHour)
{
    // The clock is moved forward step by step, and each request is booked at the time set just
    // before it.
    now = kNoon - 2 * kDay;
    // Stops the test if it fails, because every later report of this device would be refused with
    // 403.
    ASSERT_EQ(Registration("dev-a"), 200);
    EXPECT_EQ(GameStart("dev-a"), 200);
    now = kNoon - kDay;
    ASSERT_EQ(Registration("dev-b"), 200);
    EXPECT_EQ(LevelPass("dev-a"), 200);
    EXPECT_EQ(LevelPass("dev-a"), 200);
    // 61 minutes back is outside the last hour, 59 minutes back its first minute.
    now = kNoon - int64_t { 61 } * 60;
    EXPECT_EQ(GameStart("dev-b"), 200);
    now = kNoon - int64_t { 59 } * 60;
    EXPECT_EQ(GameStart("dev-b"), 200);
    now = kNoon - 60;
    EXPECT_EQ(GameStart("dev-a"), 200);
    EXPECT_EQ(GameStart("stranger"), 403) << "a refused report is not counted";
    now = kNoon;
    EXPECT_EQ(LevelPass("dev-b"), 200);

    auto answer = Get("/api/summary?days=3");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body;
    EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json");
    auto summary = nlohmann::json::parse(answer->body);
    struct Day {
        const char* date;
        int registrations, gameStarts, passes;
    };
    // Follows the steps above: on the first day a registration and a start, on the second a
    // registration and two passes, on the third a pass and three starts. The start from 61 minutes
    // ago is among those three, as it still belongs to the same day.
    const Day days[] = { { "2027-01-01", 1, 1, 0 }, { "2027-01-02", 1, 0, 2 }, { "2027-01-03", 0, 3, 1 } };
    ASSERT_EQ(summary["days"].size(), std::size(days));
    for (size_t i = 0; i < std::size(days); ++i) {
        const auto& got = summary["days"][i];
        SCOPED_TRACE(days[i].date);
        EXPECT_EQ(got["date"], days[i].date);
        EXPECT_EQ(got["registrations"], days[i].registrations);
        EXPECT_EQ(got["gameStarts"], days[i].gameStarts);
        EXPECT_EQ(got["passes"], days[i].passes);
    }

    const auto& hour = summary["lastHour"];
    ASSERT_EQ(hour.size(), 60u);
    // The clock stands on a full minute, so the last entry carries the time itself and the first
    // one lies 59 minutes before it.
    EXPECT_EQ(hour.front()["minute"], kNoon - int64_t { 59 } * 60);
    EXPECT_EQ(hour.back()["minute"], kNoon);
    std::vector<int64_t> starts, passes;
    for (const auto& minute : hour) {
        starts.push_back(minute["gameStarts"]);
        passes.push_back(minute["passes"]);
    }
    std::vector<int64_t> expectedStarts(60, 0), expectedPasses(60, 0);
    // The place of a minute is 59 less its age: the start 59 minutes back is at 0, the one a
    // minute back at 58, and the pass made now at 59. The start 61 minutes back has no place.
    expectedStarts[0] = 1;
    expectedStarts[58] = 1;
    expectedPasses[59] = 1;
    EXPECT_EQ(starts, expectedStarts);
    EXPECT_EQ(passes, expectedPasses);

    auto plain = Get("/api/summary");
    ASSERT_TRUE(plain);
    // Held by value, since the parsed document it is taken from is gone at the end of this
    // statement.
    auto fortnight = nlohmann::json::parse(plain->body)["days"];
    ASSERT_EQ(fortnight.size(), static_cast<size_t>(stats::StatsServer::kDefaultSummaryDays));
    EXPECT_EQ(fortnight.back()["date"], "2027-01-03");
    EXPECT_EQ(fortnight.back()["gameStarts"], 3);
}

TEST_P(StatsServerTest, Summary_AnswersADayCountOutsideOneToAYearWith400)
{
    // Besides numbers just outside the range there are spaces on either side of a digit, a number
    // too long for 64 bits, and an empty value. An empty one is refused, whereas leaving the
    // parameter out gives the default.
    for (const char* bad : { "0", "-1", "367", "seven", "1.5", "", "7%20", "%207", "99999999999999999999" }) {
        auto answer = Get(std::string("/api/summary?days=") + bad);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << bad;
        EXPECT_EQ(answer->body, "days must be a whole number from 1 to 366\n") << bad;
    }
    // Both ends of the range are allowed; 366 covers a leap year.
    for (int good : { 1, 366 }) {
        auto answer = Get("/api/summary?days=" + std::to_string(good));
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << good;
        EXPECT_EQ(nlohmann::json::parse(answer->body)["days"].size(), static_cast<size_t>(good));
    }
}

TEST_P(StatsServerTest, Page_ServesOnlyItsOwnFilesUnderAStrictPolicy)
{
    auto page = Get("/");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200) << page->body;
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(
        page->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
    EXPECT_NE(page->body.find("uPlot.iife.min.js"), std::string::npos);
    auto library = Get("/uPlot.iife.min.js");
    ASSERT_TRUE(library);
    EXPECT_EQ(library->status, 200);
    EXPECT_NE(library->body.find("uPlot"), std::string::npos);

    // Only known paths are answered. The page is reached as "/" and not by its file name, and
    // neither plain nor encoded dots lead out of its folder.
    for (const char* path : { "/index.html", "/../index.html", "/page.js/", "/%2e%2e/CMakeLists.txt",
             "/package.json", "/api/summary/x" }) {
        auto answer = Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 404) << path;
    }
    httplib::Client client("127.0.0.1", stats->Port());
    auto posted = client.Post("/", "x", "text/plain");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 404) << "the page only reads";
}

TEST_P(StatsServerTest, Server_RefusesFieldsThatAreNotUtf8TextAndKeepsThoseThatAre)
{
    // Registered so that the bad data field is the only reason left to refuse the reports below.
    ASSERT_EQ(Registration("dev-1"), 200);
    // In order: a byte that UTF-8 never uses, a zero byte inside the text, a slash coded in two
    // bytes instead of one, a surrogate, a code point just above U+10FFFF, and a character cut
    // after its first byte. The second needs its length given, or the string would end at the
    // zero.
    const std::string bad[]
        = { "\xff", std::string("a\0b", 3), "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "caf\xc3" };
    for (const std::string& text : bad) {
        SCOPED_TRACE(testing::PrintToString(text));
        auto registered = Post(kDevice, { { "device_id", text } });
        ASSERT_TRUE(registered);
        EXPECT_EQ(registered->status, 400);
        EXPECT_EQ(registered->body, "device_id must be UTF-8 text\n");
        auto reported = Post(kGameStart, { { "device_id", "dev-1" }, { "game_id", "39" }, { "data", text } });
        ASSERT_TRUE(reported);
        EXPECT_EQ(reported->status, 400);
        EXPECT_EQ(reported->body, "data must be UTF-8 text\n");
    }
    // A two-byte and a four-byte character, then two control characters, which are accepted
    // although they cannot be printed.
    const std::string good[] = { "caf\xc3\xa9", "\xf0\x9f\x83\x8f", "\x7f\x01" };
    for (const std::string& text : good) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(Registration(text), 200);
        EXPECT_TRUE(stats->Store().IsRegistered(text));
        auto reported = Post(kGameStart, { { "device_id", text }, { "game_id", "39" }, { "data", text } });
        ASSERT_TRUE(reported);
        EXPECT_EQ(reported->status, 200);
    }
    // dev-1 and the three good texts make 4 devices. The starts come to 3, so none of the refused
    // ones was recorded.
    EXPECT_EQ(stats->Store().DeviceCount(), 1 + static_cast<int64_t>(std::size(good)));
    EXPECT_EQ(stats->Store().EventCount("gamestart"), static_cast<int64_t>(std::size(good)));
}

TEST_P(StatsServerTest, Store_KeepsItsLayoutAcrossOpensAndRefusesALaterOne)
{
    ASSERT_EQ(Registration("dev-1"), 200);
    Serve();
    EXPECT_TRUE(stats->Store().IsRegistered("dev-1")) << "a second open finds the first one's tables";
    // The server lets go of the store before the test changes the version behind its back.
    stats.reset();

    std::string error;
    if (GetParam() == StoreKind::Sqlite) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(scratch.where.c_str(), &db), SQLITE_OK);
        // user_version is a number that SQLite keeps in the database for the application to use.
        // The PostgreSQL branch changes a table row for the same purpose.
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    } else {
        ASSERT_TRUE(ExecAt(scratch.where, "UPDATE stats_schema SET version = 2", error)) << error;
    }
    auto later = stats::StatsServer::Open(
        { .host = "127.0.0.1", .port = 0, .db = scratch.where, .limits = {} }, error);
    // The refusal has to name both versions, so that the operator can see which side is the older
    // one.
    EXPECT_FALSE(later);
    EXPECT_NE(error.find("layout of a later server (version 2, this one knows 1)"), std::string::npos)
        << error;
}

// Runs every test of the suite once for each kind of store. If the PostgreSQL store cannot be
// made, the fixture skips the test when no admin URL is set and fails it when there is one.
INSTANTIATE_TEST_SUITE_P(
    Stores, StatsServerTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);

TEST(StatsServerCommandLineTest, CommandLine_BadOptionsExitWith2AndGoodOnesAreKept)
{
    struct Case {
        std::vector<const char*> args;
        int exitCode;
    };
    // Asking for help yields no options either, as there is nothing to start, but it is not an
    // error and so exits with 0.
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
        // The first argument is the program's own name, as in main.
        std::vector<const char*> argv { "stats-server" };
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        auto result = stats::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(c.args.front());
        EXPECT_FALSE(result.options);
        EXPECT_EQ(result.exitCode, c.exitCode);
        // The message is what the user gets to see, so every outcome without options needs one,
        // help included.
        EXPECT_FALSE(result.message.empty());
    }

    const char* defaults[] = { "stats-server" };
    auto plain = stats::ParseCommandLine(1, defaults);
    ASSERT_TRUE(plain.options);
    // Without options the server listens on loopback only. Other machines reach it only if a host
    // is given, as in the next case.
    EXPECT_EQ(plain.options->host, "127.0.0.1");
    EXPECT_EQ(plain.options->port, 7070);

    const char* given[] = { "stats-server", "--host", "0.0.0.0", "--port", "8080", "--db", "/tmp/s.db" };
    auto chosen = stats::ParseCommandLine(7, given);
    ASSERT_TRUE(chosen.options);
    EXPECT_EQ(chosen.options->host, "0.0.0.0");
    EXPECT_EQ(chosen.options->port, 8080);
    EXPECT_EQ(chosen.options->db, "/tmp/s.db");
}
