#include "rewards/VictoryPanel.h"

#include "RewardsFixture.h"
#include "data/SaveManager.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;

class VictoryPanelTest : public RewardsFixture {
protected:
    VictoryPanelTest()
    {
        panelObject = GameObject::Create("VictoryPanel");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<VictoryPanel>();
        auto label = [&](const char* name) {
            return GameObject::Create(name, &panelObject->transform())->AddComponent<engine::Text>();
        };
        auto mark = [&](const char* name) { return GameObject::Create(name, &panelObject->transform()); };
        panel->scoreText = label("scoreText");
        panel->moveText = label("moveText");
        panel->timeText = label("timeText");
        panel->scoreImg = mark("scoreImg");
        panel->moveImg = mark("moveImg");
        panel->timeImg = mark("timeImg");
        panel->calls = RecordingCalls();
        DataManager::Instance().gameSecondsHook = [this] { return gameSeconds; };
    }

    // Ends a game with these results by showing the panel, as the table's win does.
    void Win(int score, int moves, int seconds)
    {
        panelObject->SetActive(false);
        DataManager::Instance().step = { .stepTime = 0, .stepNumber = moves, .stepScore = score };
        gameSeconds = seconds;
        panelObject->SetActive(true);
        engine.RunFrames(1);
    }

    [[nodiscard]] std::vector<bool> Marks() const
    {
        return { panel->scoreImg->ActiveSelf(), panel->moveImg->ActiveSelf(), panel->timeImg->ActiveSelf() };
    }

    GameObject* panelObject = nullptr;
    VictoryPanel* panel = nullptr;
    int gameSeconds = 0;
};

TEST_F(VictoryPanelTest, VictoryPanel_FirstWinMarksEveryValueAsNewBest)
{
    Win(120, 85, 300);
    EXPECT_EQ(Marks(), (std::vector<bool> { true, true, true }));
    EXPECT_EQ(panel->scoreText->GetText(), "120");
    EXPECT_EQ(panel->moveText->GetText(), "85");
    EXPECT_EQ(panel->timeText->GetText(), "300");
    EXPECT_EQ(SaveManager::BestReport(), R"({"stepTime":300,"stepNumber":85,"stepScore":120})");
}

TEST_F(VictoryPanelTest, VictoryPanel_LaterWinWithMoreMovesButBetterTimeMarksOnlyTheTime)
{
    Win(120, 85, 300);
    Win(100, 90, 250);
    EXPECT_EQ(Marks(), (std::vector<bool> { false, false, true }));
    EXPECT_EQ(panel->timeText->GetText(), "250");
    EXPECT_EQ(SaveManager::BestReport(), R"({"stepTime":250,"stepNumber":85,"stepScore":120})");
}

TEST_F(VictoryPanelTest, VictoryPanel_GetButtonHidesThePanelAndOpensTheWheel)
{
    Win(120, 85, 300);
    panel->OnGetButton();
    EXPECT_FALSE(panelObject->ActiveSelf());
    EXPECT_EQ(asked, (std::vector<std::string> { "OpenRotateWheelPanel" }));
}

} // namespace
