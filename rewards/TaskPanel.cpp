#include "rewards/TaskPanel.h"

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/CashFormat.h"

#include <algorithm>
#include <string>

using namespace engine;

std::string TaskPanel::CashLabel(long long cents)
{
    return "$" + FormatCash(cents);
}

void TaskPanel::Awake()
{
    if (tipPanel)
        tipPanel->SetActive(false);
}

void TaskPanel::OnEnable()
{
    if (!filled)
        Fill();
}

// A message cut short by closing the panel must not greet the next showing.
void TaskPanel::OnDisable()
{
    if (tipPanel)
        tipPanel->SetActive(false);
}

void TaskPanel::Fill()
{
    filled = true;
    if (cashText)
        cashText->SetText(CashLabel(SaveManager::Cash()));
    int videos = SaveManager::TotalVideoAd();
    if (videoText)
        videoText->SetText(std::to_string(videos) + "/" + std::to_string(kVideoGoal));
    if (videoSlider)
        videoSlider->SetValue(std::clamp(static_cast<float>(videos) / kVideoGoal, 0.0f, 1.0f));
    int days = std::min(kDayGoal, SaveManager::TotalDay());
    if (dayText)
        dayText->SetText(std::to_string(days) + "/" + std::to_string(kDayGoal));
    if (daySlider)
        daySlider->SetValue(std::clamp(static_cast<float>(days) / kDayGoal, 0.0f, 1.0f));
}

void TaskPanel::OnCashOutBtn()
{
    if (!tipPanel)
        return;
    // Pressed again while the message shows, it stays for another half second.
    StopAllCoroutines();
    tipPanel->SetActive(true);
    StartCoroutine(HideTip());
}

Routine TaskPanel::HideTip()
{
    co_await WaitForSeconds(kTipSeconds);
    if (tipPanel)
        tipPanel->SetActive(false);
}

void TaskPanel::OnCloseBtn()
{
    gameObject().SetActive(false);
}
