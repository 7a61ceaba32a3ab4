/*
 * Checks the buttons that lead out of the game to a web page or a mail program: they are hidden
 * when no address is configured, and a tip appears when nothing can open the address. For the tip,
 * a windowed application whose opener is a script that fails is added to the running engine. The
 * order is StartAtTable(), OpenWithAFailingOpener(), the press, then WaitForTheOpener(), because
 * the failure arrives only after the script's process has ended.
 */
#include "ShellSession.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Whether the object of that name below the named parent is shown; it must exist.
[[nodiscard]] bool ShownBelow(const char* parent, const char* name)
{
    engine::GameObject* root = engine::GameObject::Find(parent);
    engine::Transform* object = root ? root->transform().Find(name) : nullptr;
    // A missing object fails the test here. Otherwise a misspelt name would return false and
    // satisfy the tests that expect something hidden.
    EXPECT_TRUE(object) << parent << "/" << name;
    return object && object->gameObject().ActiveInHierarchy();
}

// The game's links with a window, as on a desktop whose opener finds no program for the address
// (xdg-open's status 3).
class Links : public ShellSession {
protected:
    void TearDown() override
    {
        // The folder is also the windowed application's data folder, so it is removed after the
        // base class has torn down. The error_code overload does not throw if the removal fails.
        ShellSession::TearDown();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void OpenWithAFailingOpener()
    {
        // The process id keeps test processes running side by side out of each other's folder. The
        // test calls this once per case, and create_directories accepts a folder that is already
        // there.
        folder = fs::temp_directory_path() / ("lk-links-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        fs::path opener = folder / "opener.sh";
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it gets its execute permission and is run.
        std::ofstream(opener) << "#!/bin/sh\nexit 3\n";
        fs::permissions(opener, fs::perms::owner_all);
        auto& engine = engine::Engine::Current();
        auto* headless = engine.GetSystem<engine::Application>();
        ASSERT_TRUE(headless);
        engine::Application::Settings settings;
        // The new application takes over identity and screen size, read from the headless one
        // before the new one is added.
        settings.identifier = headless->Identifier();
        settings.version = headless->Version();
        settings.screenWidth = headless->ScreenWidth();
        settings.screenHeight = headless->ScreenHeight();
        settings.dataFolder = folder;
        settings.headless = false;
        settings.urlOpener = opener.string();
        windowed = &engine.AddSystem(std::make_unique<engine::Application>(settings));
    }

    // Runs frames until the opener has ended and the game has heard of it.
    void WaitForTheOpener()
    {
        // The script runs in real time, whatever time the frames simulate, so the limit uses the
        // steady clock and the loop sleeps briefly between frames.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (windowed->RunningOpeners() > 0 && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // If the deadline passed with the opener still running, the test fails here instead of
        // hanging.
        ASSERT_EQ(windowed->RunningOpeners(), 0u);
        Frames(1);
    }

    fs::path folder;
    // Not owned: the engine holds the application, and the pointer is set anew by each
    // OpenWithAFailingOpener().
    engine::Application* windowed = nullptr;
};

} // namespace

TEST_F(Links, StoreLinksWithoutAnAddress_AreNotShownOnTheTable)
{
    StartAtTable();
    EXPECT_FALSE(ShownBelow("GameController", "f_MoreAppsURL"));
    EXPECT_FALSE(ShownBelow("GameController", "f_RateAppURL"));
    EXPECT_TRUE(ShownBelow("GameController", "f_ShowLeaderboard")) << "the table's other small buttons stay";
    // Uses Send() to look at the answer itself, since a refusal is the expected result here.
    EXPECT_FALSE(session->Send({ { "op", "press" }, { "button", "f_MoreAppsURL" } })["ok"].get<bool>());
}

TEST_F(Links, ContactUs_IsNotOfferedWithoutAFeedbackAddress)
{
    GameSession::Options options = GameSession::With(7, true);
    options.configPatch = { { "feedback", { { "address", "" } } } };
    ASSERT_NO_FATAL_FAILURE(Launch(options));
    Press("btn_Setting");
    EXPECT_FALSE(engine::GameObject::Find("OnContactusBtn"));
    EXPECT_TRUE(engine::GameObject::Find("OnTermsBtn"));
    EXPECT_TRUE(engine::GameObject::Find("OnPrivacyBtn"));

    // The counterpart in a second game: the same button name is found, so its absence above is not
    // just a wrong name.
    StartAtTable();
    Press("btn_Setting");
    EXPECT_TRUE(engine::GameObject::Find("OnContactusBtn")) << "the game's own configuration has an address";
}

TEST_F(Links, AnAddressNoProgramOpens_ShowsATipSayingSo)
{
    struct Case {
        const char* name;
        std::function<void()> open;
        const char* tip;
    };
    const Case cases[] = {
        { "contact us",
            [this] {
                Press("btn_Setting");
                Press("SettingPanel/OnContactusBtn");
            },
            "Could not open a mail program" },
        { "five stars",
            [this] {
                UIManager::Instance->OpenRateUsPanel();
                Frames(1);
                Press("On5StatsBtn");
            },
            "Could not open the store page" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAtTable();
        ASSERT_NO_FATAL_FAILURE(OpenWithAFailingOpener());
        c.open();
        // With the tip still hidden here, the one seen later must come from the opener's failure
        // and not from the press.
        EXPECT_EQ(State()["tip"]["shown"], false) << "the opener has not answered yet";
        ASSERT_NO_FATAL_FAILURE(WaitForTheOpener());
        json tip = State()["tip"];
        EXPECT_EQ(tip["shown"], true);
        EXPECT_EQ(tip["text"], c.tip);
        // Each case has a windowed application of its own, so the count starts from nothing and
        // one press must give exactly one address.
        EXPECT_EQ(windowed->OpenedUrls().size(), 1u);
    }
}
