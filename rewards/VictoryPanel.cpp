/*
 * Ends the game in the economy on each showing, then writes its figures and new-best marks. The
 * get button leads on to the wheel.
 */
#include "rewards/VictoryPanel.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

void Mark(engine::GameObject* mark, int flag)
{
    // Flags other than 1 switch the mark off, which also clears one left from an earlier showing.
    if (mark)
        mark->SetActive(flag == 1);
}

void Write(engine::Text* label, int value)
{
    if (label)
        label->SetText(std::to_string(value));
}

} // namespace

void VictoryPanel::OnEnable()
{
    DataManager& economy = DataManager::Instance();
    flags = economy.EndGame();
    Mark(scoreImg, flags.stepScore);
    Mark(moveImg, flags.stepNumber);
    Mark(timeImg, flags.stepTime);
    Write(scoreText, economy.step.stepScore);
    Write(moveText, economy.step.stepNumber);
    Write(timeText, economy.step.stepTime);
}

void VictoryPanel::OnGetButton()
{
    gameObject().SetActive(false);
    calls.OpenRotateWheelPanel();
}

void VictoryPanel::OnStatisticsBtn()
{
    // Unlike the calls in RewardCalls, an unconnected one is skipped without a log.
    if (openStatistics)
        openStatistics();
}
