#pragma once

#include "GameSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

// The headless game past its launch, with the privacy notice already seen so that nothing lies over
// the table, driven through the automation protocol. The run's services are dropped before and after,
// as a new process would start.
class ShellSession : public ::testing::Test {
protected:
    void TearDown() override { session.reset(); }

    // Starts the game with these store values and the screen size, and plays it to the table.
    void StartAtTable(
        const nlohmann::json& store = nlohmann::json::object(), int width = 540, int height = 960)
    {
        GameSession::Options options = GameSession::With(7, true);
        options.windowWidth = width;
        options.windowHeight = height;
        ASSERT_NO_FATAL_FAILURE(Launch(options, store));
        ASSERT_EQ(State()["panels"]["launchPanel"], nullptr) << "the launch bar did not finish";
    }

    // Starts the game with these settings and store values and waits out the loading scene and the
    // launch bar.
    void Launch(GameSession::Options options, const nlohmann::json& store = nlohmann::json::object())
    {
        session.reset();
        options.logLevel = "warn";
        options.freshServices = true;
        options.dataDir = ::testing::TempDir();
        session = std::make_unique<GameSession>(options);
        ASSERT_TRUE(session->Started());
        Do({ { "op", "set_store" }, { "key", "SO_PrivacyPanel_Key" }, { "int", 1 } });
        for (const auto& [key, value] : store.items())
            Do({ { "op", "set_store" }, { "key", key }, { "int", value.get<int>() } });
        Wait(2.1);
        Wait(6.5);
    }

    nlohmann::json Do(const nlohmann::json& command) { return session->Do(command); }
    void Frames(int n) { Do({ { "op", "frames" }, { "n", n } }); }
    void Wait(double s) { Do({ { "op", "wait" }, { "s", s } }); }
    nlohmann::json State() { return Do({ { "op", "state" } }); }
    nlohmann::json Press(const std::string& button)
    {
        return Do({ { "op", "press" }, { "button", button } });
    }
    [[nodiscard]] double RealTime() { return State()["realtime"].get<double>(); }
    [[nodiscard]] bool Shown(const char* panel) { return State()["panels"][panel].get<bool>(); }

    void NewDeal()
    {
        Press("btn_Setting");
        Press("SettingPanel/OnNewDeal");
        Frames(3);
    }

    // A visible point of the last card of the first column that has one.
    std::pair<float, float> CardPoint()
    {
        nlohmann::json table = State()["table"];
        for (const auto& column : table["columns"]) {
            if (!column.empty())
                return { column.back()["screen"][0].get<float>(), column.back()["screen"][1].get<float>() };
        }
        ADD_FAILURE() << "no card on the table";
        return { 0, 0 };
    }
    void TapCard()
    {
        auto [x, y] = CardPoint();
        Do({ { "op", "touch" }, { "phase", "down" }, { "x", x }, { "y", y } });
        Frames(1);
        Do({ { "op", "touch" }, { "phase", "up" }, { "x", x }, { "y", y } });
        Frames(1);
    }
    // Card touches until the offer shows, at most seven.
    bool TouchCardsUntilShown(const char* panel)
    {
        for (int i = 0; i < 7 && !Shown(panel); ++i)
            TapCard();
        return Shown(panel);
    }

    std::unique_ptr<GameSession> session;
};
