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
    struct Options {
        uint32_t seed = 1;
        bool memoryStore = true;
        std::string logLevel;
        // The run's services (economy, tables, ad front, ledger, notices, event bus) start afresh
        // and are cleared again when the session ends.
        bool freshServices = false;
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

    explicit GameSession(const Options& settings)
        : freshServices(settings.freshServices)
    {
        if (freshServices)
            ResetRunServices();
        static int counter = 0;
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

    // Runs the loading scene out so the game scene is the active one.
    void ReachGameScene() { Send({ { "op", "wait" }, { "s", 2.2 } }); }

    [[nodiscard]] const std::filesystem::path& DataDir() const { return dataDir; }
    [[nodiscard]] app::GameHost& Host() { return *host; }

private:
    bool freshServices = false;
    std::filesystem::path dataDir;
    std::unique_ptr<app::GameHost> host;
};
