/*
 * Derives two buttons and a message from two DataManager facts: whether today's task is done, and
 * whether a game for it has been started. The view is refreshed on enable and after a play press,
 * so both press handlers test those facts again before acting.
 */
#include "rewards/EverydayTaskPanel.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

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
    // Done takes precedence over started, here and for the play button.
    if (content)
        content->SetText(done            ? "Today's task is done!\nCome back tomorrow for a new one."
                : economy.IsEverydayTask ? "Win a game to complete today's task!"
                                         : "Start a game from here and win it\nto complete today's task!");
}

void EverydayTaskPanel::OnPlayTaskBtn()
{
    DataManager& economy = DataManager::Instance();
    // A second press before the deal reloads would queue a second deal.
    if (economy.IsEverydayTask || economy.HasEverydayTask())
        return;
    // Set before the refresh, which reads it to lock the play button, and before playNext, so the
    // code that runs there already finds it set.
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
