/*
 * Switches a shop panel between its tabs and refreshes the tiles of the one on screen. The first
 * enable runs FirstShow, which hides the toggles that belong to the other kind of panel and adds
 * the listeners; later ones refresh the box that is still active. Both paths and the toggles end
 * in UpdateGoodsBox, which records the tab, shows its box and numbers its tiles.
 */
#include "shell/ShopPanel.h"

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "shell/ShopBoxItem.h"

#include <optional>

using namespace engine;

namespace {

struct Tab {
    std::string_view name;
    ShopToggleType type;
    GameObject* ShopPanel::*box;
};

constexpr Tab kTabs[] = {
    { "Goods", ShopToggleType::Goods, &ShopPanel::goodsBox },
    { "Card", ShopToggleType::Card, &ShopPanel::cardBox },
    { "Theme", ShopToggleType::Theme, &ShopPanel::themeBox },
};

const Tab* FindTab(std::string_view name)
{
    for (const Tab& tab : kTabs) {
        if (tab.name == name)
            return &tab;
    }
    return nullptr;
}

} // namespace

void ShopPanel::OnEnable()
{
    if (!shownBefore) {
        shownBefore = true;
        FirstShow();
        return;
    }
    // The other shop panel may have changed the current tab while this one was hidden.
    for (const Tab& tab : kTabs) {
        GameObject* box = this->*tab.box;
        if (box && box->ActiveSelf()) {
            UpdateGoodsBox(tab.name);
            return;
        }
    }
}

void ShopPanel::FirstShow()
{
    if (toggleGroup) {
        Ref<ShopPanel> self(this);
        for (Transform* child : toggleGroup->transform().Children()) {
            auto* toggle = child->gameObject().GetComponent<Toggle>();
            if (!toggle)
                continue;
            const std::string name = child->gameObject().Name();
            // A toggle stays when both sides agree: the goods panel keeps only "Goods", the other
            // panel everything but "Goods".
            child->gameObject().SetActive(IsGoodsPanel() == (name == "Goods"));
            toggle->onValueChanged.AddListener([self, name](bool on) {
                if (ShopPanel* panel = self.get(); panel && on)
                    panel->UpdateGoodsBox(name);
            });
        }
    }
    UpdateGoodsBox(IsGoodsPanel() ? "Goods" : "Card");
    if (goodsBox)
        goodsBox->SetActive(IsGoodsPanel());
    if (cardBox)
        cardBox->SetActive(!IsGoodsPanel());
    if (themeBox)
        themeBox->SetActive(false);
}

void ShopPanel::UpdateGoodsBox(std::string_view type)
{
    const Tab* tab = FindTab(type);
    if (!tab)
        return;
    // Set before the tiles are refreshed, because UpdateItem reads it to pick its list.
    DataManager::Instance().shopToggleType = tab->type;
    if (GameObject* box = this->*tab->box) {
        // A hidden box starts its tiles only once it is shown, so it is shown first.
        box->SetActive(true);
        // Counts every child, with or without a tile, so a tile's index is its position in the
        // box: the third child shows row 2.
        int i = 0;
        for (Transform* child : box->transform().Children()) {
            if (auto* tile = child->gameObject().GetComponent<ShopBoxItem>())
                tile->UpdateItem(i);
            ++i;
        }
    }
    // Comparing addresses works because FindTab returns a pointer into this same table.
    for (const Tab& other : kTabs) {
        if (&other != tab)
            if (GameObject* box = this->*other.box)
                box->SetActive(false);
    }
}

void ShopPanel::OnCloseBtn()
{
    gameObject().SetActive(false);
}
