/*
 * Runs one opening of the panel, from OnEnable to OnDisable. Enabling refills the keys, resets the
 * box count and subscribes to OPEN_BOX_ITEM; each event then counts a box off and rewrites the
 * label. The current key count lives in DataManager, where the boxes spend it.
 */
#include "rewards/BoxPanel.h"

#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

void Shown(GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

} // namespace

void BoxPanel::OnEnable()
{
    ++showing;
    DataManager& economy = DataManager::Instance();
    economy.IsOpenBoxPanel = true;
    SaveManager::Keys(0);
    economy.boxKeys = kKeys;
    max = kBoxes;
    Shown(KeysButton, true);
    Shown(NoButton, true);
    Shown(CloseButton, false);
    WriteKeys();
    openBoxItemConnection = EventUtil::Connect<EventEnum::OPEN_BOX_ITEM>(this, &BoxPanel::OnOpenBoxItem);
}

void BoxPanel::OnDisable()
{
    DataManager::Instance().IsOpenBoxPanel = false;
    openBoxItemConnection.Disconnect();
    // When the scene itself goes, nobody is left to go on to the next deal.
    if (gameObject().IsDestroyed())
        return;
    EventUtil::Send<EventEnum::CLOSE_BOX_PANEL>();
}

void BoxPanel::OnOpenBoxItem()
{
    // max counts the boxes still closed, so the close button appears only once it reaches zero.
    if (--max <= 0) {
        Shown(KeysButton, false);
        Shown(NoButton, false);
        Shown(CloseButton, true);
    }
    WriteKeys();
}

void BoxPanel::WriteKeys()
{
    if (keysText)
        keysText->SetText("keys: " + std::to_string(DataManager::Instance().boxKeys));
}

void BoxPanel::OnAddKeysADBtn()
{
    if (!showRewardedAd) {
        Log::Warn("BoxPanel: there is no ad front, so the video is not earned");
        return;
    }
    Ref<BoxPanel> self(this);
    // A video asked for in opening 1 but answered in opening 2 finds showing at 2, so it cannot
    // refill the later opening.
    int askedIn = showing;
    showRewardedAd([self, askedIn](bool earned) {
        BoxPanel* panel = self.get();
        if (!earned || !panel)
            return;
        if (panel->showing != askedIn || !panel->IsActiveAndEnabled()) {
            Log::Info("BoxPanel: the video ended after the panel was closed; no keys are added");
            return;
        }
        // The count is set to kKeys, not raised by it, so keys still left are not added on top.
        DataManager::Instance().boxKeys = kKeys;
        panel->WriteKeys();
    });
}

void BoxPanel::OnCloseBtn()
{
    gameObject().SetActive(false);
}
