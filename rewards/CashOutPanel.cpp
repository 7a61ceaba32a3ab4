/*
 * Turns three stored balances into "(held/goal)" labels whenever the panel is enabled, and ties
 * the items' buttons to the short tip inherited from ShortTipPanel. Labels are rewritten at each
 * showing, while wired remembers which items already have their handler. OnEnable ends with the
 * guide, which a flag in the store limits to one showing.
 */
#include "rewards/CashOutPanel.h"

#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace engine;

namespace {

// A null item is skipped silently. A missing "Text" child and a child without a Text component
// both end in the same warning.
void SetItemLabel(GameObject* item, const std::string& text)
{
    if (!item)
        return;
    Transform* label = item->transform().Find("Text");
    Text* caption = label ? label->gameObject().GetComponent<Text>() : nullptr;
    if (caption)
        caption->SetText(text);
    else
        Log::Warn("CashOutPanel: the item '{}' has no Text label", item->Name());
}

} // namespace

std::string CashOutPanel::ProgressLabel(long long held, int goal)
{
    return "(" + std::to_string(held) + "/" + std::to_string(goal) + ")";
}

void CashOutPanel::OnEnable()
{
    struct Row {
        const std::vector<GameObject*>& items;
        long long held;
        int goal;
    };
    const Row rows[] = {
        { gold, SaveManager::Gold(), kGoldGoal },
        { cash, SaveManager::Cash(), kCashGoal },
        { amazon, SaveManager::GetAmazonTimes(), kAmazonGoal },
    };
    // The handler holds a Ref and asks it at press time, so a press after the panel is gone does
    // nothing.
    Ref<CashOutPanel> self(this);
    for (const Row& row : rows) {
        for (GameObject* item : row.items) {
            SetItemLabel(item, ProgressLabel(row.held, row.goal));
            Button* button = item ? item->GetComponent<Button>() : nullptr;
            // Every showing makes sure of the handler, but an item is never given it twice.
            if (!button || std::find(wired.begin(), wired.end(), item) != wired.end())
                continue;
            wired.push_back(item);
            button->onClick.AddListener([self] {
                if (CashOutPanel* panel = self.get())
                    panel->OnItemBtn();
            });
        }
    }
    ShowGuideOnce();
}

void CashOutPanel::ShowGuideOnce()
{
    KeyValueStore& store = PlayerPrefs::Store();
    if (store.GetInt(kGuideKey, 0) != 0)
        return;
    // The flag is written before the guide opens, so showing this panel again finds it set. A
    // failed flush is logged and the guide still opens.
    store.SetInt(kGuideKey, 1);
    if (!store.Flush())
        Log::Error("The store could not save \"{}\"", kGuideKey);
    if (openGuideCashOutPanel)
        openGuideCashOutPanel();
}

void CashOutPanel::OnItemBtn()
{
    ShowTip();
}

void CashOutPanel::OnCloseBtn()
{
    gameObject().SetActive(false);
}

void CashOutPanel::OnRecordBtn()
{
    if (openRecordPanel)
        openRecordPanel();
    else
        Log::Warn("CashOutPanel: no switchboard to open the record panel");
}
