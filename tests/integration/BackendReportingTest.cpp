#include "GameSession.h"
#include "ProgramLine.h"
#include "app/GameHost.h"
#include "backend/NetConfig.h"
#include "backend/NetworkManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/web/WebClient.h"
#include "engine/web/WebRequest.h"
#include "scenes/BackendBuilder.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The reference server is built beside the tests: build/tests/test_integration and
// build/tools/stats-server/stats-server.
fs::path StatsServerProgram()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools/stats-server/stats-server";
}

bool Accepts(int port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// The stats-server program as a player runs it, its log going to a file.
class ServerProcess {
public:
    ServerProcess(const std::vector<std::string>& args, const fs::path& log)
    {
        std::vector<std::string> all = ProgramLine(StatsServerProgram().string());
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        argv.reserve(all.size() + 1);
        for (auto& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Not the test's own output: a pipe reading it would wait for the server too.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(
            &actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }

    ~ServerProcess() { Stop(); }

    [[nodiscard]] bool Started() const { return pid > 0; }

    // The exit code, after a SIGTERM when it is still running.
    int Stop(bool terminate = true)
    {
        if (pid <= 0)
            return exitCode;
        if (terminate)
            kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode;
    }

private:
    pid_t pid = -1;
    int exitCode = -1;
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BackendReportingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("lk-backend-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_TRUE(fs::exists(StatsServerProgram())) << StatsServerProgram();
    }

    void TearDown() override
    {
        host = nullptr;
        session.reset();
        std::string ignored;
        NetAndNoti::NetConfig::SetUrls({}, ignored);
        fs::remove_all(folder);
    }

    // The game as a player starts it with --config pointing at the local server.
    void StartGame(int port)
    {
        std::ofstream(folder / "config.json")
            << R"({"backend":{"urls":["http://127.0.0.1:)" << port << R"("]}})";
        const char* assets = std::getenv("LK_ASSETS");
        const char* source = std::getenv("LK_SOURCE");
        ASSERT_TRUE(assets && source) << "run through ctest, which sets LK_ASSETS and LK_SOURCE";
        GameSession::Options options = GameSession::With(1, true);
        options.dataDir = folder;
        options.configFile = folder / "config.json";
        session = std::make_unique<GameSession>(options);
        ASSERT_TRUE(session->Started());
        host = &session->Host();
        std::string error;
        // What the host does with the setting at start-up.
        ASSERT_TRUE(NetAndNoti::NetConfig::SetUrls(host->Settings().TextList("backend/urls"), error))
            << error;
        host->Engine().Scenes().Register("BackendTestScene", [this](engine::Scene&) {
            engine::GameObject* root = engine::GameObject::Create("GameScene");
            reporter = &scenes::BuildBackend(root->transform());
        });
        host->Engine().Scenes().LoadImmediately("BackendTestScene");
    }

    template <class Predicate> bool StepUntil(Predicate done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            host->Engine().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    bool StepUntilQuiet()
    {
        host->Engine().Step();
        auto* web = host->Engine().GetSystem<engine::WebClient>();
        return StepUntil([&] { return web->ActiveCount() == 0 && host->Engine().Routines().Count() == 0; });
    }

    long Pass(int port, const std::string& deviceId)
    {
        auto request
            = engine::WebRequest::PostForm("http://127.0.0.1:" + std::to_string(port) + "/api/event/pass",
                { { "device_id", deviceId }, { "game_id", "39" }, { "data", "{}" }, { "event_count", "1" } });
        StepUntil([&] { return request->IsDone(); });
        return request->ResponseCode();
    }

    fs::path folder;
    std::unique_ptr<GameSession> session;
    app::GameHost* host = nullptr;
    engine::Ref<NetAndNoti::NetworkManager> reporter;
};

} // namespace

TEST_F(BackendReportingTest, Game_RegistersWithTheReferenceServerOnItsFirstStart)
{
    int port = loopback::ClosedPort();
    ServerProcess server(
        { "--port", std::to_string(port), "--db", (folder / "stats.db").string() }, folder / "server.log");
    ASSERT_TRUE(server.Started());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Accepts(port) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    ASSERT_NO_FATAL_FAILURE(StartGame(port));
    ASSERT_TRUE(StepUntilQuiet());
    std::string id = engine::PlayerPrefs::Store().GetString("strAdvertisingID");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(Pass(port, id), 200) << "the game start's 403 must have registered the device";
    EXPECT_EQ(Pass(port, id + "-other"), 403);

    ASSERT_NE(reporter.get(), nullptr);
    reporter->SendLevelPassEvent("by_step", 0, false, 0, 1);
    ASSERT_TRUE(StepUntilQuiet());

    EXPECT_EQ(server.Stop(), 0);
    std::string log = ReadFile(folder / "server.log");
    const std::vector<std::string> expected { "POST /api/event/gamestart device=" + id + " -> 403",
        "POST /api/device device=" + id + " -> 200", "POST /api/event/pass device=" + id + " -> 200" };
    size_t at = 0;
    for (const auto& line : expected) {
        at = log.find(line, at);
        EXPECT_NE(at, std::string::npos) << "missing in order: " << line << "\n" << log;
    }
}

TEST_F(BackendReportingTest, StatsServer_ExitsWith2OnABadCommandLine)
{
    for (const std::vector<std::string>& args :
        { std::vector<std::string> { "--port", "99999" }, std::vector<std::string> { "--unknown" } }) {
        ServerProcess server(args, folder / "bad.log");
        ASSERT_TRUE(server.Started());
        EXPECT_EQ(server.Stop(false), 2) << args[0];
        EXPECT_NE(ReadFile(folder / "bad.log").find(args[0]), std::string::npos)
            << ReadFile(folder / "bad.log");
    }
}
