/*
 * Runs WebRequest and WebClient against a real HTTP server on a loopback port, with the server on
 * its own thread and the engine stepped by the test. Requests are started with PostForm and finish
 * while frames run, so most tests step until IsDone and then read the code, text and error. The
 * handlers share state with the test: a mutex guards the gate flags and the received form, and the
 * hit counter is atomic. Later tests cover the escaping of logged text and a coroutine that awaits
 * its request.
 */
#include "engine/web/WebRequest.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/web/WebClient.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

class WebRequestTest : public ::testing::Test {
protected:
    // The routes are in place before the server starts to listen. If no port is obtained, the
    // fatal assertion keeps the test body from running.
    void SetUp() override
    {
        server.Post("/forbidden", [](const httplib::Request&, httplib::Response& res) {
            res.status = 403;
            res.set_content("not registered", "text/plain");
        });
        server.Post("/ok", [this](const httplib::Request&, httplib::Response& res) {
            // Counted on the server's side, so a test can tell whether a request arrived at all,
            // whatever the client reports.
            ++okHits;
            res.set_content("welcome", "text/plain");
        });
        server.Post("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            // Points at a route that counts its hits, so a client that followed the redirect would
            // be noticed.
            res.set_header("Location", "/ok");
        });
        server.Post("/sized", [](const httplib::Request& req, httplib::Response& res) {
            // The test picks the status and the answer's length through the form fields, so one
            // route serves every size case.
            res.status = std::stoi(req.get_param_value("status"));
            res.set_content(std::string(std::stoul(req.get_param_value("bytes")), 'a'), "text/plain");
        });
        server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            // Held while the form is stored, since the test reads these strings from another
            // thread.
            std::lock_guard lock(mutex);
            receivedBody = req.body;
            receivedType = req.get_header_value("Content-Type");
            res.set_content("got it", "text/plain");
        });
        server.Post("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // Set before waiting, so a test can know that the request is in the handler and not
            // still connecting. The wait gives up the mutex, which lets Arrived and Release take
            // it meanwhile.
            arrived = true;
            // Bounded, so a broken test cannot hang the suite.
            gate.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
            res.set_content("late", "text/plain");
        });
        port = loopback::ServeOnLoopback(server, thread);
        ASSERT_GT(port, 0);
        engine.AddSystem(std::make_unique<WebClient>());
    }

    void TearDown() override
    {
        // The gate must open first: a handler still waiting in /slow would otherwise hold up the
        // server's end until its 10 seconds are over. The join has to come before the members are
        // destroyed, because destroying a joinable std::thread ends the program.
        Release();
        server.stop();
        thread.join();
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // The flag stays set, so a /slow request arriving after this is answered without waiting.
    // Calling it again, as TearDown does, changes nothing.
    void Release()
    {
        std::lock_guard lock(mutex);
        released = true;
        gate.notify_all();
    }

    bool Arrived()
    {
        std::lock_guard lock(mutex);
        return arrived;
    }

    // Frames run on the virtual clock while the loopback exchange takes real time.
    template <class Predicate> bool StepUntil(Engine& target, Predicate done)
    {
        // The limit is measured in real time because the engine's clock runs ahead with the steps
        // and says nothing about the network. The condition is tested before the limit, so one
        // that already holds returns true without a step.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            target.Step();
            // Gives the server and the transfer a moment of real time between frames instead of
            // spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Steps the fixture's engine, so it suits requests that run on that engine's client. With an
    // empty list it returns true at once.
    bool StepUntilDone(const std::vector<std::shared_ptr<WebRequest>>& requests)
    {
        return StepUntil(engine, [&] {
            return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone(); });
        });
    }

    // Owns the WebClient that SetUp adds; tests that need a different client, or none, make a
    // second engine.
    Engine engine;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable gate;
    // What the gate waits for. Keeping it as a flag means a Release that comes before the wait is
    // not lost.
    bool released = false;
    bool arrived = false;
    std::string receivedBody;
    std::string receivedType;
    // Atomic because the handler raises it on a server thread while tests read it without the
    // mutex.
    std::atomic<int> okHits = 0;
};

TEST_F(WebRequestTest, WebRequest_ReportsStatusAndBodyWithoutFollowingRedirects)
{
    struct Case {
        std::string path;
        long code;
        std::string text;
    };
    // An error status such as 403 is still a complete answer: it comes with its code and body, and
    // Error stays empty.
    const std::vector<Case> cases { { "/forbidden", 403, "not registered" }, { "/ok", 200, "welcome" },
        { "/moved", 302, "" } };
    std::vector<std::shared_ptr<WebRequest>> requests;
    requests.reserve(cases.size());
    // The requests are started together and run side by side, so results are matched by index and
    // not by the order in which they finish.
    for (const auto& c : cases)
        requests.push_back(WebRequest::PostForm(Url(c.path), { { "device_id", "abc" } }));
    ASSERT_TRUE(StepUntilDone(requests));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(requests[i]->ResponseCode(), cases[i].code);
        EXPECT_EQ(requests[i]->Text(), cases[i].text);
        EXPECT_EQ(requests[i]->Error(), "");
    }
    // The one hit is the direct request to /ok; following /moved would make it two.
    EXPECT_EQ(okHits, 1) << "the redirect must not be followed";
}

TEST_F(WebRequestTest, WebRequest_SendsEveryNameAndValueEscaped)
{
    // The names and values contain the characters that carry meaning in a form, '&', '=', '+' and
    // '%', along with spaces, quotes, text beyond ASCII and an empty value.
    const WebRequest::Fields fields {
        { "device_id", "a&b=c d" },
        { "data", "{\"level_type\":\"by_step\",\"note\":\"é 测试\"}" },
        { "plus+name", "100% + more" },
        { "empty", "" },
    };
    auto request = WebRequest::PostForm(Url("/echo"), fields);
    ASSERT_TRUE(StepUntilDone({ request }));
    EXPECT_EQ(request->ResponseCode(), 200);

    std::lock_guard lock(mutex);
    EXPECT_EQ(receivedType, "application/x-www-form-urlencoded");
    // Four fields need three separators and four equals signs, the empty value included. A raw '&'
    // or '=' from "a&b=c d" would raise the counts.
    EXPECT_EQ(std::count(receivedBody.begin(), receivedBody.end(), '&'), 3) << receivedBody;
    EXPECT_EQ(std::count(receivedBody.begin(), receivedBody.end(), '='), 4) << receivedBody;
    // The bytes must be printable ASCII without spaces. '+' is barred too, since form decoding may
    // read it as a space, so both a space and a plus have to arrive percent-escaped.
    for (unsigned char c : receivedBody)
        EXPECT_TRUE(c > 0x20 && c < 0x7F && c != '+')
            << "unescaped byte " << int(c) << " in " << receivedBody;
    EXPECT_EQ(loopback::SplitForm(receivedBody), fields);
}

TEST_F(WebRequestTest, WebRequest_KeepsFramesRunningWhileTheServerDelays)
{
    auto request = WebRequest::PostForm(Url("/slow"), {});
    // Waits until the handler holds the request, so the frames below run during a real delay.
    ASSERT_TRUE(StepUntil(engine, [&] { return Arrived(); }));
    int64_t before = engine.frameCount;
    // The frames run on the virtual clock and pass quickly, well before the handler's own limit
    // would let the answer out.
    engine.RunFrames(30);
    EXPECT_EQ(engine.frameCount, before + 30);
    EXPECT_FALSE(request->IsDone());

    Release();
    ASSERT_TRUE(StepUntilDone({ request }));
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), "late");
}

TEST_F(WebRequestTest, WebRequest_FailsWithCodeZeroWhenNoAnswerCanCome)
{
    const std::string refused = "http://127.0.0.1:" + std::to_string(loopback::ClosedPort()) + "/api/device";
    // The ftp address uses the port the server listens on, so its failure cannot be put down to a
    // closed port. The file address would yield text if it were read, which the empty Text rules
    // out.
    const std::vector<std::string> urls { refused, "ftp://127.0.0.1:" + std::to_string(port) + "/",
        "file:///etc/passwd", "not a url" };
    std::vector<std::shared_ptr<WebRequest>> requests;
    requests.reserve(urls.size());
    for (const auto& url : urls)
        requests.push_back(WebRequest::PostForm(url, { { "device_id", "abc" } }));
    ASSERT_TRUE(StepUntilDone(requests));
    for (size_t i = 0; i < urls.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        // Code 0 means no HTTP answer was received, and Error says why.
        EXPECT_EQ(requests[i]->ResponseCode(), 0);
        EXPECT_NE(requests[i]->Error(), "");
        EXPECT_EQ(requests[i]->Text(), "");
    }
}

TEST_F(WebRequestTest, WebRequest_WithoutAClientFailsAtOnce)
{
    // The fixture's engine has a client, yet the request is expected to fail: once this engine
    // exists, PostForm looks for a client here. No frame is run, so the failure must be set before
    // PostForm returns.
    Engine bare;
    auto request = WebRequest::PostForm(Url("/ok"), {});
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error(), "");
}

TEST_F(WebRequestTest, WebRequest_TransferTimeoutEndsAStalledExchange)
{
    engine.GetSystem<WebClient>()->SetTransferTimeout(0.3);
    auto request = WebRequest::PostForm(Url("/slow"), {});
    // Nothing opens the gate before TearDown, so it is the timeout that has to end this request.
    ASSERT_TRUE(StepUntilDone({ request }));
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
}

TEST_F(WebRequestTest, WebClient_DestroyingItCancelsRunningTransfers)
{
    // Declared outside the block so that it outlives the engine and can be looked at afterwards.
    std::shared_ptr<WebRequest> request;
    {
        Engine other;
        other.AddSystem(std::make_unique<WebClient>());
        request = WebRequest::PostForm(Url("/slow"), {});
        ASSERT_TRUE(StepUntil(other, [&] { return Arrived(); }));
        // Still running when the block ends. Destroying the engine destroys its client, which has
        // to mark the request as done, as no later frame could do it.
        EXPECT_FALSE(request->IsDone());
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error(), "");
}

TEST_F(WebRequestTest, WebClient_WithoutItsHttpLibraryFailsEveryRequestAndKeepsRunning)
{
    Engine other;
    // The client takes the name of the HTTP library to load, and this one is expected not to
    // exist.
    other.AddSystem(std::make_unique<WebClient>("libcurl-not-installed.so.4"));
    // The server is up, so only the missing library can make these fail.
    for (int i = 0; i < 2; ++i) {
        auto request = WebRequest::PostForm(Url("/ok"), { { "n", "1" } });
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_NE(request->Error().find("libcurl-not-installed.so.4"), std::string::npos) << request->Error();
        // Frames run after each failure, and the second request shows that the first left the
        // client able to go on.
        other.RunFrames(3);
    }
    // Failed requests must not stay behind among the active ones, and the server must not have
    // been reached.
    EXPECT_EQ(other.GetSystem<WebClient>()->ActiveCount(), 0u);
    EXPECT_EQ(okHits, 0);
}

TEST_F(WebRequestTest, WebClient_CutsOffAnAnswerLongerThanTheLimitAndFailsTheRequest)
{
    constexpr size_t kMax = WebClient::kMaxAnswerBytes;
    struct Case {
        size_t bytes;
        int status;
        bool answered;
    };
    // An answer of exactly the limit passes and one byte more fails. The last case goes far past
    // the limit with a 403, to show that the server's status is not reported for a cut-off answer.
    const std::vector<Case> cases {
        { kMax, 200, true },
        { kMax + 1, 200, false },
        { 8 * kMax, 403, false },
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    requests.reserve(cases.size());
    for (const auto& c : cases) {
        requests.push_back(WebRequest::PostForm(
            Url("/sized"), { { "bytes", std::to_string(c.bytes) }, { "status", std::to_string(c.status) } }));
    }
    ASSERT_TRUE(StepUntilDone(requests));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].bytes);
        const WebRequest& request = *requests[i];
        if (cases[i].answered) {
            EXPECT_EQ(request.ResponseCode(), cases[i].status);
            EXPECT_EQ(request.Text().size(), cases[i].bytes);
            EXPECT_EQ(request.Error(), "");
        } else {
            EXPECT_EQ(request.ResponseCode(), 0)
                << "a cut-off answer is a failed exchange, whatever its status";
            EXPECT_EQ(request.Text().size(), kMax) << "only the start is kept";
            EXPECT_NE(request.Error().find("longer than"), std::string::npos) << request.Error();
        }
    }
}

TEST(WebRequestLogTest, ForLog_EscapesWhatCouldForgeALineAndCutsLongText)
{
    // The left side is the raw text and the right side what the log shows. Backslashes are doubled
    // so that a written "\x1b" cannot be confused with an escaped byte. Valid UTF-8 passes
    // through, but the control character C2 9B is escaped, as are stray, overlong and surrogate
    // bytes. The nul case gives its length, since a plain literal would end at the nul.
    const std::vector<std::pair<std::string, std::string>> cases {
        { "registered", "registered" },
        { "ok\n2026-01-01 [info] Code: 200", "ok\\n2026-01-01 [info] Code: 200" },
        { "a\r\tb", "a\\r\\tb" },
        { "\x1b[2Jgone", "\\x1b[2Jgone" },
        { std::string("nul\0!", 5), "nul\\x00!" },
        { "del\x7f", "del\\x7f" },
        { "back\\slash \\x1b", "back\\\\slash \\\\x1b" },
        { "é 测试 🂡", "é 测试 🂡" },
        { "csi\xc2\x9b"
          "31m",
            "csi\\xc2\\x9b31m" },
        { "bad\xff\xc0\xaf\xed\xa0\x80", "bad\\xff\\xc0\\xaf\\xed\\xa0\\x80" },
        { std::string(300, 'x'), std::string(WebRequest::kLoggedBytes, 'x') + "... (300 bytes in all)" },
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(WebRequest::ForLog(text), shown);
    // The text is 2 + 3 = 5 bytes, so a limit of 4 falls inside the last character; the count in
    // brackets still gives the full length.
    EXPECT_EQ(WebRequest::ForLog("ab测", 4), "ab... (5 bytes in all)")
        << "a character cut by the limit is left out";
}

// Sends one form from a routine and notes what it saw once resumed.
class Sender : public Component {
public:
    // No request ends with -1, as a failed one gives 0, so this value means the routine has not
    // been resumed yet.
    long code = -1;
    std::string text;
    bool doneWhenResumed = false;

    // Takes the address by value, so the coroutine keeps its own copy; a reference to the caller's
    // temporary would dangle once the routine is suspended.
    Routine Send(std::string url)
    {
        auto request = WebRequest::PostForm(std::move(url), { { "device_id", "abc" } });
        // Suspends here until the request is finished; the lines below then run during a later
        // frame and can read the results directly.
        co_await request;
        doneWhenResumed = request->IsDone();
        code = request->ResponseCode();
        text = request->Text();
    }
};

TEST_F(WebRequestTest, WebRequest_ResumesAnAwaitingRoutineOnceAnswered)
{
    auto* sender = GameObject::Create("Sender")->AddComponent<Sender>();
    sender->StartCoroutine(sender->Send(Url("/forbidden")));
    engine.Step();
    EXPECT_EQ(sender->code, -1) << "still waiting for the answer";
    // Waits on the routine's own note and not on the request, so it also covers the step from a
    // finished request to a resumed routine.
    ASSERT_TRUE(StepUntil(engine, [&] { return sender->code != -1; }));
    EXPECT_TRUE(sender->doneWhenResumed);
    EXPECT_EQ(sender->code, 403);
    EXPECT_EQ(sender->text, "not registered");
}

} // namespace
