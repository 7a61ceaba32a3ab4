#include "engine/core/Log.h"
#include "tests/backend/ReporterFixture.h"

#include <fstream>
#include <iterator>

using namespace backendtest;
using NetAndNoti::NetworkManager;

namespace {

Form GameStartForm(const std::string& id)
{
    return { { "device_id", id }, { "game_id", "39" }, { "data", "{}" } };
}

std::vector<std::string> Paths(const std::vector<Received>& requests)
{
    std::vector<std::string> paths;
    paths.reserve(requests.size());
    for (const auto& request : requests)
        paths.push_back(request.path);
    return paths;
}

} // namespace

TEST_F(ReporterTest, DeviceId_FirstLaunchStoresTheDeviceUniqueIdAndALaterLaunchReadsItBack)
{
    LoopbackServer& server = AddServer();
    UseServers(ServerUrls());

    Launch("machine-a");
    NetworkManager* reporter = CreateReporter();
    EXPECT_FALSE(reporter->isGetAdId) << "the advertising id answers on a later frame";
    ASSERT_TRUE(StepUntilQuiet());
    const std::string id = application->DeviceUniqueIdentifier();
    EXPECT_TRUE(reporter->isGetAdId);
    EXPECT_EQ(reporter->DeviceId, id);
    EXPECT_EQ(store->GetString("strAdvertisingID"), id);
    EXPECT_FALSE(store->HasUnflushedChanges());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].form, GameStartForm(id));

    // Another machine id now, so only the stored one can give the same identifier.
    server.Forget();
    Launch("machine-b", id);
    ASSERT_NE(application->DeviceUniqueIdentifier(), id);
    reporter = CreateReporter();
    EXPECT_TRUE(reporter->isGetAdId) << "a stored identifier needs no advertising-id request";
    EXPECT_EQ(reporter->DeviceId, id);
    ASSERT_TRUE(StepUntilQuiet());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].form, GameStartForm(id));
}

TEST_F(ReporterTest, GameStart_OnePerServerOnConsecutiveFramesWithoutStallingTheGame)
{
    for (int i = 0; i < 7; ++i)
        AddServer(200, LoopbackServer::Mode::Hold);
    UseServers(ServerUrls());
    Launch("machine-a", "device-1");
    CreateReporter();

    std::vector<size_t> inFlight;
    for (int frame = 0; frame < 7; ++frame) {
        engine->Step();
        inFlight.push_back(web->ActiveCount());
    }
    EXPECT_EQ(inFlight, (std::vector<size_t> { 1, 2, 3, 4, 5, 6, 7 }));

    // Frames go on while every server sits on its request.
    ASSERT_TRUE(StepUntil([&] {
        for (const auto& server : servers) {
            if (server->CountOf(kGameStart) != 1)
                return false;
        }
        return true;
    }));
    int64_t frame = engine->frameCount;
    engine->RunFrames(120);
    EXPECT_EQ(engine->frameCount, frame + 120);
    EXPECT_EQ(web->ActiveCount(), 7u);

    for (const auto& server : servers)
        server->Release();
    ASSERT_TRUE(StepUntilQuiet());
    for (const auto& server : servers) {
        auto requests = server->Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].path, kGameStart);
        EXPECT_EQ(requests[0].form, GameStartForm("device-1"));
        EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    }
}

TEST_F(ReporterTest, GameStart_SentAgainEachTimeTheReporterStarts)
{
    for (int i = 0; i < 3; ++i)
        AddServer();
    UseServers(ServerUrls());
    Launch("machine-a", "device-1");

    for (int start = 1; start <= 2; ++start) {
        CreateReporter();
        ASSERT_TRUE(StepUntilQuiet());
        for (const auto& server : servers)
            EXPECT_EQ(server->CountOf(kGameStart), static_cast<size_t>(start));
        engine::GameObject::Destroy(reporterObject);
        engine->Step();
    }
}

TEST_F(ReporterTest, LevelPass_OnePostPerServerInOneFrameCountingOneEvent)
{
    struct Case {
        int levelIndex;
        bool isBoss;
        int score;
        int eventCount;
        std::string data;
    };
    const std::vector<Case> cases {
        { 0, false, 0, 1, R"({"level_type":"by_step","score":0,"level_index":0,"is_boss":false})" },
        { 3, true, 12, 5, R"({"level_type":"by_step","score":12,"level_index":3,"is_boss":true})" },
        { 0, false, -4, 0, R"({"level_type":"by_step","score":-4,"level_index":0,"is_boss":false})" },
    };
    for (int i = 0; i < 7; ++i)
        AddServer();
    UseServers(ServerUrls());
    Launch("machine-a", "device & co");
    NetworkManager* reporter = CreateReporter();
    ASSERT_TRUE(StepUntilQuiet());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        for (const auto& server : servers)
            server->Forget();
        reporter->SendLevelPassEvent("by_step", c.levelIndex, c.isBoss, c.score, c.eventCount);
        EXPECT_EQ(web->ActiveCount(), 7u) << "all seven start in the frame of the call";
        ASSERT_TRUE(StepUntilQuiet());
        const Form expected { { "device_id", "device & co" }, { "game_id", "39" }, { "data", c.data },
            { "event_count", "1" } };
        for (const auto& server : servers) {
            auto requests = server->Requests();
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].path, kPass);
            EXPECT_EQ(requests[0].form, expected);
        }
    }
}

TEST_F(ReporterTest, Reply_OnlyA403BringsOneRegistrationOnThatServer)
{
    LoopbackServer& forbidden = AddServer(403);
    LoopbackServer& ok = AddServer(200);
    LoopbackServer& failing = AddServer(500);
    auto urls = ServerUrls();
    urls.push_back("http://127.0.0.1:" + std::to_string(ClosedPort()));
    UseServers(urls);
    Launch("machine-a", "device-1");
    NetworkManager* reporter = CreateReporter();
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(Paths(forbidden.Requests()), (std::vector<std::string> { kGameStart, kDevice }));

    for (const auto& server : servers)
        server->Forget();
    reporter->SendLevelPassEvent("by_step", 0, false, 0, 1);
    ASSERT_TRUE(StepUntilQuiet());
    // Nothing is retried later either.
    engine->RunFrames(120);
    EXPECT_EQ(web->ActiveCount(), 0u);

    auto answered = forbidden.Requests();
    EXPECT_EQ(Paths(answered), (std::vector<std::string> { kPass, kDevice }));
    ASSERT_EQ(answered.size(), 2u);
    EXPECT_EQ(answered[1].form, (Form { { "device_id", "device-1" } }));
    EXPECT_EQ(Paths(ok.Requests()), (std::vector<std::string> { kPass }));
    EXPECT_EQ(Paths(failing.Requests()), (std::vector<std::string> { kPass }));
}

TEST_F(ReporterTest, Reply_IsLoggedAsAShortEscapedStart)
{
    const std::string forged = "2026-12-30 04:00:00.000 [info] Code: 200    URL: http://forged";
    LoopbackServer& server = AddServer(200);
    server.SetReplyText("ok\n" + forged + "\x1b[2J" + std::string(4 << 20, 'z'));
    UseServers(ServerUrls());
    Launch("machine-a", "device-1");
    engine::Log::Init(folder / "log");
    CreateReporter();
    bool quiet = StepUntilQuiet();
    engine::Log::Flush();
    std::ifstream file(folder / "log" / "game.log", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    engine::Log::InitStderrOnly();
    ASSERT_TRUE(quiet);

    EXPECT_LT(log.size(), 4096u);
    EXPECT_EQ(log.find("\n" + forged), std::string::npos) << "the reply must not start a line of its own";
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
    EXPECT_NE(log.find("TEXT: ok\\n" + forged + "\\x1b[2Jzzz"), std::string::npos) << log;
}

TEST(NetConfigTest, SetUrls_KeepsWebAddressesWithoutTrailingSlashAndNamesTheRest)
{
    std::string error;
    EXPECT_TRUE(
        NetAndNoti::NetConfig::SetUrls({ "http://a.example:7070/", "https://b.example:7070" }, error));
    EXPECT_EQ(NetAndNoti::NetConfig::Urls(),
        (std::vector<std::string> { "http://a.example:7070", "https://b.example:7070" }));

    EXPECT_FALSE(NetAndNoti::NetConfig::SetUrls(
        { "ftp://c.example:7070", "http://d.example:7070", "http://" }, error));
    EXPECT_EQ(NetAndNoti::NetConfig::Urls(), (std::vector<std::string> { "http://d.example:7070" }));
    EXPECT_NE(error.find("'ftp://c.example:7070'"), std::string::npos) << error;
    NetAndNoti::NetConfig::SetUrls({}, error);
}
