/*
 * Fills the cash, video and day progress from the save data on the first showing, and answers the
 * cash-out button with the inherited short tip.
 */
#include "rewards/TaskPanel.h"

#include "data/CashFormat.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

using namespace engine;

std::string TaskPanel::CashLabel(long long cents)
{
    return "$" + FormatCash(cents);
}

void TaskPanel::OnEnable()
{
    if (!filled)
        Fill();
}

void TaskPanel::Fill()
{
    filled = true;
    if (cashText)
        cashText->SetText(CashLabel(SaveManager::Cash()));
    int videos = SaveManager::TotalVideoAd();
    if (videoText)
        videoText->SetText(std::to_string(videos) + "/" + std::to_string(kVideoGoal));
    // The slider stops at full while the label shows the real count: 120 videos read "120/100".
    if (videoSlider)
        videoSlider->SetValue(std::clamp(static_cast<float>(videos) / kVideoGoal, 0.0f, 1.0f));
    // Days are capped before both uses, so the label never passes "7/7".
    int days = std::min(kDayGoal, SaveManager::TotalDay());
    if (dayText)
        dayText->SetText(std::to_string(days) + "/" + std::to_string(kDayGoal));
    if (daySlider)
        daySlider->SetValue(std::clamp(static_cast<float>(days) / kDayGoal, 0.0f, 1.0f));
}

void TaskPanel::OnCashOutBtn()
{
    ShowTip();
}

void TaskPanel::OnCloseBtn()
{
    gameObject().SetActive(false);
}
