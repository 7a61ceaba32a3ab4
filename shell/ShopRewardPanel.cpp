/*
 * Fills the pop-up from the last recorded shop purchase whenever it is enabled; with none
 * recorded, picture and amount stay as they were.
 */
#include "shell/ShopRewardPanel.h"

#include "data/DataManager.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

void ShopRewardPanel::OnEnable()
{
    const auto& bought = DataManager::Instance().lastShopBuyItem;
    if (!bought)
        return;
    if (icon) {
        icon->sprite = engine::Sprites::Load("Solitaire/Sprites/" + bought->image);
        icon->preserveAspect = true;
    }
    if (num)
        num->SetText("+" + std::to_string(bought->goodsNum));
}
