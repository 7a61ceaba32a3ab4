#include "rewards/BoxItem.h"

#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace engine;

namespace {

void Shown(Component* part, bool shown)
{
    if (part)
        part->gameObject().SetActive(shown);
}

} // namespace

void BoxItem::OnEnable()
{
    if (button)
        button->SetEnabled(true);
    if (image)
        image->SetEnabled(true);
    Shown(text, false);
    Shown(light, false);
    Shown(goods, false);
    isOpen = false;
    prizeType.clear();
}

void BoxItem::OnOpenBtn()
{
    DataManager& economy = DataManager::Instance();
    // An open box has no button left to press; a stray call opens nothing twice.
    if (isOpen)
        return;
    if (economy.boxKeys - 1 < 0) {
        if (calls.openTipPanel)
            calls.openTipPanel(kNoKeys, true);
        else
            Log::Warn("BoxItem: the tip dialog is not connected; {}", kNoKeys);
        return;
    }
    economy.boxKeys -= 1;
    isOpen = true;
    // The key and the prize it opens are stored together; a prize the disk refuses is kept by the
    // ledger and paid when it can be.
    SaveManager::Transaction opening;
    SaveManager::Keys(std::max(0, SaveManager::Keys() - 1));
    if (button)
        button->SetEnabled(false);
    if (image)
        image->SetEnabled(false);
    std::optional<PiecesItem> prize = economy.GetRandomPieces();
    if (prize) {
        prizeType = prize->type;
        if (goods && calls.piecesIcon) {
            if (auto icon = calls.piecesIcon(prize->type))
                goods->sprite = std::move(icon);
        }
        if (calls.openPiecesPanel)
            calls.openPiecesPanel();
        economy.AddPiecesNumOfItem(*prize);
    } else {
        Log::Warn("BoxItem: the prize table is empty, so box {} holds nothing", index);
    }
    (void)opening.Commit();
    EventUtil::Send<EventEnum::OPEN_BOX_ITEM>();
    Shown(light, true);
    Shown(goods, prize.has_value());
}
