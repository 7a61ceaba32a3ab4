#pragma once

#include "data/EventUtil.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

class StoreController;
struct ShopCurrency;
struct ShopDataItem;
struct ShopLook;

// One tile of a shop tab: goods to buy, or a card back or table theme to buy and choose. The tile
// reads its row, the owned list and the stored choice at every refresh of its tab.
class ShopBoxItem : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using RewardedAd = std::function<void(std::function<void(bool)>)>;

    // The ad front's rewarded video; the scene's builder points it at the ad front.
    RewardedAd ShowRewardedAdHook;

    // The table's look, which a chosen back or theme is applied to; the scene's builder sets it.
    engine::Ref<StoreController> store;
    engine::GameObject* bg = nullptr;
    engine::Image* goods = nullptr;
    engine::Image* sign = nullptr;
    engine::Image* halo = nullptr;
    engine::Image* priceIcon = nullptr;
    engine::Text* priceText = nullptr;
    engine::Image* priceBox = nullptr;
    engine::Text* title = nullptr;
    engine::Button* button = nullptr;
    SpritePtr adSprite;
    SpritePtr lockSprite;
    SpritePtr goldSprite;
    SpritePtr cashSprite;
    SpritePtr gemSprite;

    int index = 0;
    bool isOpen = false;
    bool isSelete = false;
    std::vector<std::string> openList;

    void UpdateItem(int i);
    void UpdateGoods();
    void UpdateCard();
    void UpdateTheme();
    void OnClickBtn();
    void OnClickGoods();
    void OnClickCard();
    void OnClickTheme();
    void GetOpenCard();
    void GetOpenTheme();
    [[nodiscard]] SpritePtr GetPriceIconName(int type) const;
    void OnUpdateSeleteShopCardItem(int obj);
    void OnUpdateSeleteShopThemeItem(int obj);

    // The price as the tile shows it: "500", "1.99" for 199 cents; empty when the code has no price.
    [[nodiscard]] static std::string PriceLabel(int priceType, int price);

protected:
    void Start() override;

private:
    void UpdateLook(const ShopLook& look);
    void ClickLook(const ShopLook& look);
    // Owns the look, paid for from payWith when it is given (a video pays nothing here).
    void GetOpenLook(const ShopLook& look, const ShopCurrency* payWith = nullptr);
    void OnSeleteLook(const ShopLook& look, int chosen);
    void ShowPrice(const ShopDataItem& row);

    EventConnection cardChoices;
    EventConnection themeChoices;
    bool started = false;
};
