#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class ToggleGroup;
} // namespace engine

// One shop panel: the goods panel ("Goods") or the card-back and theme panel (any other type).
// It picks its tabs on the first showing and refreshes the tab on screen at every later one, so
// the economy's current tab always names what the player sees.
class ShopPanel : public engine::Component {
public:
    engine::ToggleGroup* toggleGroup = nullptr;
    engine::GameObject* goodsBox = nullptr;
    engine::GameObject* cardBox = nullptr;
    engine::GameObject* themeBox = nullptr;
    std::string shopType;
    engine::GameObject* item = nullptr;

    // Shows and refreshes the tab of that name ("Goods", "Card", "Theme"); any other name does nothing.
    void UpdateGoodsBox(std::string_view type);
    void OnCloseBtn();

    [[nodiscard]] bool IsGoodsPanel() const { return shopType == "Goods"; }

protected:
    void OnEnable() override;

private:
    void FirstShow();

    bool shownBefore = false;
};
