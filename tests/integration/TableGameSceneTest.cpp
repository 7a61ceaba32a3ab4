#include "GameSession.h"
#include "app/GameHost.h"
#include "data/GameSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "scenes/EffectsBuilder.h"
#include "scenes/PanelsBuilder.h"
#include "scenes/Scenes.h"
#include "scenes/TableBuilder.h"
#include "table/CardController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

using nlohmann::json;

namespace {

// The whole game through the automation protocol, from the launch to the win and a restart.
class TableGameScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        session = std::make_unique<GameSession>(GameSession::Fresh(11, true, {}));
        ASSERT_TRUE(session->Started());
        app::GameHost& host = session->Host();
        GameSettings::Set(host.Settings().Text("feedback/address"), host.Settings().Text("storePage/host"));
    }

    void TearDown() override { session.reset(); }

    json Do(const json& command) { return session->Do(command); }
    void Wait(double s) { Do({ { "op", "wait" }, { "s", s } }); }
    json Press(const std::string& button) { return Do({ { "op", "press" }, { "button", button } }); }
    json State() { return Do({ { "op", "state" } }); }

    // Through the loader, the launch bar, the privacy notice and the guide to the table.
    void ReachTheTable()
    {
        Wait(2.1);
        Wait(6.5);
        Press("playBtn");
        Press("f_OnCloseBtn");
        Wait(4);
        ASSERT_EQ(State()["panels"]["cardController"], true);
    }

    std::unique_ptr<GameSession> session;
};

} // namespace

TEST_F(TableGameScene, GameScene_HintsBringTheFinishWhichWinsAndTheSettingsRestartDealsAgain)
{
    ReachTheTable();
    json dealt = State()["table"];
    // The settings panel's restart deals the same columns again and hides the panel.
    Press("btn_Setting");
    ASSERT_TRUE(engine::GameObject::Find("SettingPanel"));
    Press("SettingPanel/OnRestartThisDeal");
    EXPECT_FALSE(engine::GameObject::Find("SettingPanel"));
    Wait(2);
    for (int display = 0; display < 3; ++display) {
        EXPECT_EQ(Press("btn_Hint")["hit"], "btn_Hint");
        for (int i = 0; i < 20 && State()["table"]["showingHint"].get<bool>(); ++i)
            Wait(0.5);
        Wait(0.5);
    }
    json table = State()["table"];
    ASSERT_TRUE(table["buttons"]["btn_AutoComplete"]["shown"].get<bool>());
    EXPECT_EQ(table["countTimeShowHint"], 0);

    EXPECT_EQ(Press("btn_AutoComplete")["hit"], "btn_AutoComplete");
    // The finish takes every touch until the cards are hidden.
    EXPECT_EQ(Press("btn_Undo")["hit"], "PanelLock");
    Wait(6);
    json won = State();
    EXPECT_EQ(won["panels"]["VictoryPanel"], true);
    EXPECT_TRUE(won["clock"]["isWin"].get<bool>());
    EXPECT_TRUE(won["table"]["celebration"]["shown"].get<bool>());
    EXPECT_FALSE(won["table"]["panelLock"].get<bool>());

    // The victory panel covers the table now; its flow ends in a new deal, a restart hides it.
    ASSERT_TRUE(CardController::instance);
    CardController::instance->f_RestartThisDeal();
    Wait(2);
    json restarted = State();
    EXPECT_EQ(restarted["panels"]["VictoryPanel"], false);
    EXPECT_FALSE(restarted["table"]["celebration"]["shown"].get<bool>());
    EXPECT_EQ(restarted["table"]["countMoves"], 0);
    EXPECT_EQ(restarted["table"]["countTimeShowHint"], 0);
    for (size_t k = 0; k < 7; ++k) {
        ASSERT_EQ(restarted["table"]["columns"][k].size(), dealt["columns"][k].size());
        for (size_t i = 0; i < dealt["columns"][k].size(); ++i) {
            EXPECT_EQ(restarted["table"]["columns"][k][i]["rank"], dealt["columns"][k][i]["rank"]);
            EXPECT_EQ(restarted["table"]["columns"][k][i]["suit"], dealt["columns"][k][i]["suit"]);
            EXPECT_TRUE(restarted["table"]["columns"][k][i]["shown"].get<bool>());
        }
    }
}
