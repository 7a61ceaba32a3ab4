#include "rewards/EverydayTaskPanel.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

using namespace engine;

void EverydayTaskPanel::OnEnable()
{
    RefreshButtons();
}

void EverydayTaskPanel::RefreshButtons()
{
    DataManager& economy = DataManager::Instance();
    bool done = economy.HasEverydayTask();
    if (trophyBtn)
        trophyBtn->SetInteractable(done);
    if (playTaskBtn)
        playTaskBtn->SetInteractable(!done && !economy.IsEverydayTask);
}

void EverydayTaskPanel::OnPlayTaskBtn()
{
    DataManager& economy = DataManager::Instance();
    // A second press before the deal reloads would queue a second deal.
    if (economy.IsEverydayTask || economy.HasEverydayTask())
        return;
    economy.IsEverydayTask = true;
    RefreshButtons();
    if (playNext)
        playNext();
    else
        Log::Warn("EverydayTaskPanel: no switchboard to start the task's deal");
}

void EverydayTaskPanel::OnTrophyBtn()
{
    if (!DataManager::Instance().HasEverydayTask())
        return;
    if (showTaskDone)
        showTaskDone();
}

void EverydayTaskPanel::OnCloseBtn()
{
    gameObject().SetActive(false);
}
