#pragma once

#include "RunServices.h"
#include "app/AutomationDriver.h"
#include "app/GameHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// A headless game driven through the automation protocol, with its own temporary data folder and
// an in-memory store, for integration tests.
class GameSession {
public:
    explicit GameSession(uint32_t seed = 1, bool memoryStore = true)
    {
        static int counter = 0;
        dataDir = std::filesystem::temp_directory_path()
            / ("lk-session-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dataDir);
        app::GameHost::Options options;
        options.headless = true;
        options.memoryStore = memoryStore;
        options.dataDir = dataDir;
        options.assetsDir = Env("LK_ASSETS");
        options.defaultConfig = std::filesystem::path(Env("LK_SOURCE")) / "config/default.json";
        options.seed = seed;
        std::string error;
        host = app::GameHost::Create(options, error);
        if (!host)
            ADD_FAILURE() << "the game did not start: " << error;
    }

    ~GameSession()
    {
        host.reset();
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

    // Runs the loading scene out so the game scene is the active one.
    void ReachGameScene() { Send({ { "op", "wait" }, { "s", 2.2 } }); }

    [[nodiscard]] const std::filesystem::path& DataDir() const { return dataDir; }
    [[nodiscard]] app::GameHost& Host() { return *host; }

private:
    std::filesystem::path dataDir;
    std::unique_ptr<app::GameHost> host;
};
