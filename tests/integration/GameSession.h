#pragma once

#include "RunServices.h"
#include "app/AutomationDriver.h"
#include "app/GameHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// A headless game driven through the automation protocol, with its own temporary data folder and
// an in-memory store, for integration tests.
class GameSession {
public:
    struct Options { // NOLINT(bugprone-exception-escape): its members' defaults do not throw.
        uint32_t seed = 1;
        bool memoryStore = true;
        std::string logLevel;
        // The run's services (economy, tables, ad front, ledger, notices, event bus) start afresh
        // and are cleared again when the session ends.
        bool freshServices = false;
        // A data folder the test owns and keeps across sessions, so that a restart reads what the
        // last run wrote; left empty, the session makes its own and removes it at the end.
        std::filesystem::path dataDir;
        // Frames per second of the virtual clock, for tests of the frame pacing.
        int fps = 60;
        // Settings merged over the configuration files, such as the address of a loopback server.
        nlohmann::json configPatch;
        // A player's configuration file, read as the game reads the one given on its command line.
        std::optional<std::filesystem::path> configFile;
        // The screen the layout fits, for tests of other phone shapes.
        int windowWidth = 540;
        int windowHeight = 960;
        // Reference pixels at the top and bottom of the screen kept clear of controls.
        int safeAreaTop = 0;
        int safeAreaBottom = 0;
    };

    explicit GameSession(uint32_t seed = 1, bool memoryStore = true)
        : GameSession(With(seed, memoryStore))
    {
    }

    [[nodiscard]] static Options With(uint32_t seed, bool memoryStore)
    {
        Options options;
        options.seed = seed;
        options.memoryStore = memoryStore;
        return options;
    }

    // A test's usual run: the run's services afresh, only that level of the log and up, the data in
    // dataDir (a folder of the session's own when empty).
    [[nodiscard]] static Options Fresh(
        uint32_t seed, bool memoryStore, std::filesystem::path dataDir, std::string logLevel = "warn")
    {
        Options options = With(seed, memoryStore);
        options.logLevel = std::move(logLevel);
        options.freshServices = true;
        options.dataDir = std::move(dataDir);
        return options;
    }

    explicit GameSession(const Options& settings)
        : freshServices(settings.freshServices)
        , ownsDataDir(settings.dataDir.empty())
    {
        if (freshServices)
            ResetRunServices();
        static int counter = 0;
        dataDir = settings.dataDir;
        if (ownsDataDir)
            dataDir = std::filesystem::temp_directory_path()
                / ("lk-session-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dataDir);
        app::GameHost::Options options;
        options.headless = true;
        options.memoryStore = settings.memoryStore;
        options.dataDir = dataDir;
        options.assetsDir = Env("LK_ASSETS");
        options.defaultConfig = std::filesystem::path(Env("LK_SOURCE")) / "config/default.json";
        options.seed = settings.seed;
        options.fps = settings.fps;
        options.configPatch = settings.configPatch;
        options.configFile = settings.configFile;
        options.windowWidth = settings.windowWidth;
        options.windowHeight = settings.windowHeight;
        options.safeAreaTop = settings.safeAreaTop;
        options.safeAreaBottom = settings.safeAreaBottom;
        if (!settings.logLevel.empty())
            options.logLevel = settings.logLevel;
        std::string error;
        host = app::GameHost::Create(options, error);
        if (!host)
            ADD_FAILURE() << "the game did not start: " << error;
    }

    ~GameSession()
    {
        host.reset();
        if (freshServices)
            ResetRunServices();
        if (!ownsDataDir)
            return;
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // Sends one command and parses its reply.
    nlohmann::json Send(const nlohmann::json& command) { return Raw(command.dump()); }
    nlohmann::json Raw(const std::string& line)
    {
        return nlohmann::json::parse(host->Driver().Execute(line));
    }
    nlohmann::json State() { return Send({ { "op", "state" } }); }
    // Sends one command that must succeed.
    nlohmann::json Do(const nlohmann::json& command)
    {
        nlohmann::json reply = Send(command);
        EXPECT_TRUE(reply.value("ok", false)) << command.dump() << " -> " << reply.dump();
        return reply;
    }
    [[nodiscard]] bool Started() const { return host != nullptr; }
    void Wait(double s) { Do({ { "op", "wait" }, { "s", s } }); }

    // Taps over the table count towards the switchboard's reward offers; the player turns down the one
    // that shows.
    void DeclineRewardOffers()
    {
        nlohmann::json panels = Do({ { "op", "state" } })["panels"];
        const std::pair<const char*, const char*> offers[]
            = { { "StepRewardPanel", "StepRewardPanel/noThanksBtn" },
                  { "ADRewardPanel", "ADRewardPanel/OnCloseBtn" } };
        for (const auto& [panel, close] : offers) {
            if (panels.value(panel, false)) {
                Wait(1);
                Do({ { "op", "press" }, { "button", close } });
                Wait(0.5);
            }
        }
    }

    // Runs the loading scene out so the game scene is the active one.
    void ReachGameScene() { Send({ { "op", "wait" }, { "s", 2.2 } }); }

    [[nodiscard]] const std::filesystem::path& DataDir() const { return dataDir; }
    [[nodiscard]] app::GameHost& Host() { return *host; }

private:
    bool freshServices = false;
    bool ownsDataDir = true;
    std::filesystem::path dataDir;
    std::unique_ptr<app::GameHost> host;
};
