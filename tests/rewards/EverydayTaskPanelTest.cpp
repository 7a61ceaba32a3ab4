/*
 * Checks the play and trophy buttons of EverydayTaskPanel on a day that is still open and on one
 * already done. The fixture fixes the wall clock and logs both hooks in `asked`; a test sets the
 * saved days, shows the panel and calls the handlers.
 */
#include "rewards/EverydayTaskPanel.h"

#include "RewardsFixture.h"
#include "data/SaveManager.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;

class EverydayTaskPanelTest : public RewardsFixture {
protected:
    EverydayTaskPanelTest()
    {
        engine.GetWallClock().SetLocal({ 2027, 3, 10, 10, 0, 0 });
        panelObject = GameObject::Create("EverydayTaskPanel");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<EverydayTaskPanel>();
        panel->trophyBtn
            = GameObject::Create("trophyBtn", &panelObject->transform())->AddComponent<engine::Button>();
        panel->playTaskBtn
            = GameObject::Create("playTaskBtn", &panelObject->transform())->AddComponent<engine::Button>();
        panel->playNext = [this] { asked.push_back("PlayNext"); };
        panel->showTaskDone = [this] { asked.push_back("TaskDone"); };
    }

    GameObject* panelObject = nullptr;
    EverydayTaskPanel* panel = nullptr;
};

TEST_F(EverydayTaskPanelTest, EverydayTask_PlayStartsOneDealOnly)
{
    panelObject->SetActive(true);
    panel->OnPlayTaskBtn();
    // The second press must not start another deal.
    panel->OnPlayTaskBtn();
    EXPECT_TRUE(DataManager::Instance().IsEverydayTask);
    EXPECT_EQ(asked, std::vector<std::string> { "PlayNext" });
    EXPECT_FALSE(panel->playTaskBtn->IsInteractable());
    panel->OnTrophyBtn();
    EXPECT_EQ(asked.size(), 1u) << "no trophy before the win";
}

TEST_F(EverydayTaskPanelTest, EverydayTask_DoneDayOffersTheTrophyAndNoPlay)
{
    // The saved list names a day by year, month and day without padding: 2027, 3 and 10 give
    // "2027310", the day set on the clock. It is written before the panel is shown.
    SaveManager::EverydayTask(R"(["2027310"])");
    panelObject->SetActive(true);
    EXPECT_TRUE(panel->trophyBtn->IsInteractable());
    EXPECT_FALSE(panel->playTaskBtn->IsInteractable());
    // The handler is called directly, past the disabled button, so it has to refuse by itself.
    panel->OnPlayTaskBtn();
    panel->OnTrophyBtn();
    EXPECT_EQ(asked, std::vector<std::string> { "TaskDone" });
    EXPECT_FALSE(DataManager::Instance().IsEverydayTask);
}

} // namespace
