#pragma once

#include "backend/NetConfig.h"
#include "backend/NetworkManager.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/web/WebClient.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace backendtest {

using namespace loopback;

inline constexpr const char* kGameStart = "/api/event/gamestart";
inline constexpr const char* kPass = "/api/event/pass";
inline constexpr const char* kDevice = "/api/device";

// One launch of the game as far as the reporter cares: an engine with the player's store, the
// application service of a given machine and the web client. The servers outlive every launch.
class ReporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps apart runs of the same test from other checkouts on this machine.
        folder = std::filesystem::path(::testing::TempDir())
            / ("reporter-" + std::to_string(getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        engine.reset();
        std::string error;
        NetAndNoti::NetConfig::SetUrls({}, error);
        std::filesystem::remove_all(folder);
    }

    void Launch(const std::string& machine, std::optional<std::string> storedId = std::nullopt)
    {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        auto memory = std::make_unique<engine::MemoryStore>();
        if (storedId)
            memory->SetString("strAdvertisingID", *storedId);
        store = memory.get();
        engine::PlayerPrefs::Install(*engine, std::move(memory));
        std::ofstream(folder / "machine-id") << machine << '\n';
        engine::Application::Settings settings;
        settings.dataFolder = folder;
        settings.machineIdFile = folder / "machine-id";
        settings.userName = "player";
        application = &engine->AddSystem(std::make_unique<engine::Application>(settings));
        web = &engine->AddSystem(std::make_unique<engine::WebClient>());
    }

    void UseServers(const std::vector<std::string>& urls)
    {
        std::string error;
        ASSERT_TRUE(NetAndNoti::NetConfig::SetUrls(urls, error)) << error;
    }

    LoopbackServer& AddServer(int status = 200, LoopbackServer::Mode mode = LoopbackServer::Mode::Answer)
    {
        servers.push_back(std::make_unique<LoopbackServer>(status, mode));
        return *servers.back();
    }

    std::vector<std::string> ServerUrls() const
    {
        std::vector<std::string> urls;
        for (const auto& server : servers)
            urls.push_back(server->BaseUrl());
        return urls;
    }

    NetAndNoti::NetworkManager* CreateReporter()
    {
        reporterObject = engine::GameObject::Create("NetworkManager");
        return reporterObject->AddComponent<NetAndNoti::NetworkManager>();
    }

    // Frames run on the virtual clock while the loopback exchanges take real time.
    template <class Predicate> bool StepUntil(Predicate done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Every exchange has ended: no request in flight and no routine left waiting for one.
    bool StepUntilQuiet()
    {
        engine->Step();
        return StepUntil([this] { return web->ActiveCount() == 0 && engine->Routines().Count() == 0; });
    }

    std::vector<std::unique_ptr<LoopbackServer>> servers;
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    engine::MemoryStore* store = nullptr;
    engine::Application* application = nullptr;
    engine::WebClient* web = nullptr;
    engine::GameObject* reporterObject = nullptr;
};

} // namespace backendtest
