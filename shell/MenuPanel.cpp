/*
 * Shows the player's balances, keys, move progress and remaining hints and undos, and opens other
 * panels from its buttons. Balances and key slots are read from storage in each LateUpdate, while
 * the slider and the two counters follow the events that InitEvent connects, with OnEnable and
 * Start giving their first values. The panel keeps no copy of a number: its event handlers read
 * SaveManager or DataManager again. Buttons that open panels go through UIManager and do nothing
 * while it has no instance.
 */
#include "shell/MenuPanel.h"

#include "data/CashFormat.h"
#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/SaveManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoredCount.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/UIManager.h"

#include <string>

using namespace engine;

namespace {

// The offerwall ledger keeps its coin total in the store under this key.
int PlatformCoins()
{
    return static_cast<int>(ReadStoredCount(PlayerPrefs::Store(), "TotalPlatformCoin", 0));
}

void SetLabel(Text* label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

// Exactly one of the two marks is on: with 3 left the badge shows and the video mark hides, with 0
// left the reverse.
void ShowCounter(int left, Text* label, GameObject* videoMark, GameObject* badge)
{
    SetLabel(label, std::to_string(left));
    if (videoMark)
        videoMark->SetActive(left <= 0);
    if (badge)
        badge->SetActive(left > 0);
}

} // namespace

void MenuPanel::Awake()
{
    InitEvent();
}

void MenuPanel::InitEvent()
{
    stepAddConnection = EventUtil::Connect<EventEnum::STEP_ADD>(this, &MenuPanel::OnCallStepAdd);
    flyRewardEndConnection
        = EventUtil::Connect<EventEnum::FLY_REWARD_END>(this, &MenuPanel::OnCallFlyRewardEnd);
    updateUndoTimesConnection
        = EventUtil::Connect<EventEnum::UPDATE_UNDO_TIMES>(this, &MenuPanel::OnUpdateUndoTimes);
    updatePointHintTimesConnection
        = EventUtil::Connect<EventEnum::UPDATE_POINT_HINT_TIMES>(this, &MenuPanel::OnUpdatePointHintTimes);
}

void MenuPanel::OnEnable()
{
    if (slider)
        slider->SetValue(0);
    OnUpdatePointHintTimes();
    OnUpdateUndoTimes();
}

void MenuPanel::Start()
{
    WriteBalances();
    UpdateKey();
    UpdateSlider();
}

// After every other component's Update, so a balance stored this frame shows this frame.
void MenuPanel::LateUpdate()
{
    WriteBalances();
    // Keys spent in the key boxes or set without a fly show at once too, or a lit slot would promise
    // a key the wallet no longer holds.
    UpdateKey();
    // No event handler here covers this value, so it is polled each frame.
    if (autoCompleteAD)
        autoCompleteAD->SetActive(SaveManager::GetAutoComplete() == 0);
}

void MenuPanel::OnDisable()
{
    stepAddConnection.Disconnect();
    flyRewardEndConnection.Disconnect();
}

void MenuPanel::WriteBalances()
{
    SetLabel(coinText, std::to_string(PlatformCoins()));
    SetLabel(goldText, std::to_string(SaveManager::Gold()));
    SetLabel(cashText, FormatCash(SaveManager::Cash()));
    SetLabel(amazonTimesText, std::to_string(SaveManager::GetAmazonTimes()));
}

void MenuPanel::OnCallStepAdd()
{
    UpdateSlider();
}

// The event carries only the kind, so the label is rewritten from the stored balance and a
// repeated event adds nothing twice.
void MenuPanel::OnCallFlyRewardEnd(TYPE kind)
{
    switch (kind) {
    case TYPE::Cash:
        SetLabel(cashText, FormatCash(SaveManager::Cash()));
        break;
    case TYPE::AmazonToken:
        SetLabel(amazonTimesText, std::to_string(SaveManager::GetAmazonTimes()));
        break;
    case TYPE::Gold:
        SetLabel(goldText, std::to_string(SaveManager::Gold()));
        break;
    case TYPE::Keys:
        UpdateKey();
        break;
    }
}

void MenuPanel::OnUpdateUndoTimes()
{
    ShowCounter(DataManager::Instance().undoTimes(), undoTimesText, adUndo, hotUndo);
}

void MenuPanel::OnUpdatePointHintTimes()
{
    ShowCounter(DataManager::Instance().pointHintTimes(), pointHintTimesText, adHint, hotHint);
}

// The bar fills once per five moves and then starts over: 3 moves give 0.6 - 0.05 = 0.55, 5 give 1
// and 6 give 0.15.
float MenuPanel::SliderValue(int moves)
{
    // Must come before the multiple-of-five test: 0 % 5 is 0, so a fresh deal would show a full
    // bar.
    if (moves <= 0)
        return 0;
    if (moves % 5 == 0)
        return 1;
    return static_cast<float>(moves % 5) / 5.0f - 0.05f;
}

void MenuPanel::UpdateSlider()
{
    if (slider)
        slider->SetValue(SliderValue(DataManager::Instance().step.stepNumber));
}

void MenuPanel::UpdateKey()
{
    int keys = SaveManager::Keys();
    for (int i = 0; i < static_cast<int>(keyList.size()); ++i) {
        // A collected key is shown by a button that is not interactable: with 2 keys, slots 0 and
        // 1 are off and the rest on. More keys than slots just turns all of them off.
        if (keyList[i])
            keyList[i]->SetInteractable(i >= keys);
    }
}

// Cash leads to the task panel, while gold and the Amazon counter both lead to the cash-out panel.
void MenuPanel::OnCashBtn()
{
    if (UIManager::Instance)
        UIManager::Instance->OpenTaskPanel();
}

void MenuPanel::OnGoldBtn()
{
    if (UIManager::Instance)
        UIManager::Instance->OpenCashOutPanel();
}

void MenuPanel::OnAmazonBtn()
{
    if (UIManager::Instance)
        UIManager::Instance->OpenCashOutPanel();
}

void MenuPanel::OnKeysBtn()
{
    // The key boxes spend the wallet's keys, so they open only while it holds one.
    if (UIManager::Instance && SaveManager::Keys() > 0)
        UIManager::Instance->OpenBoxPanel();
}

void MenuPanel::OnGiveawaysPanel()
{
    if (UIManager::Instance)
        UIManager::Instance->OpenGiveawaysPanel();
}

// Leaves the table for another scene instead of opening a panel over it.
void MenuPanel::OnGotoAlbums()
{
    Engine::Current().Scenes().LoadScene("AlbumsGame");
}

void MenuPanel::OnOpenEverydayTask()
{
    if (UIManager::Instance)
        UIManager::Instance->OpenEverydayTaskPanel();
}

void MenuPanel::OpenShopGoodsPanelBtn()
{
    if (UIManager::Instance)
        UIManager::Instance->OpenShopGoodsPanel();
}

void MenuPanel::OpenPlatformListPanelBtn()
{
    if (UIManager::Instance)
        UIManager::Instance->OpenOfferwallListPanel();
}

void MenuPanel::OpenPlatformTurntablePanelBtn()
{
    if (UIManager::Instance)
        UIManager::Instance->OpenTurntableBox();
}
