#pragma once

#include "ads/OfferwallCalls.h"
#include "data/TipPanelParameter.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The offerwall's shop: the star and platform-coin balances and a buy button for each box. A box
// the stars cannot pay for offers the way to the offerwall instead.
class OfferwallListPanel : public engine::Component {
public:
    engine::Text* coinText = nullptr;
    engine::Text* creditsText = nullptr;
    engine::Button* copperButton = nullptr;
    engine::Button* silverButton = nullptr;
    engine::Button* goldButton = nullptr;
    TipPanelParameter p;

    OfferwallCalls calls;

    void UpdateAll();
    void BuyCopperEvent();
    void BuySilverEvent();
    void BuyGoldEvent();
    void OnOpenOfferwallEvent();
    void OnBackBtnEvent();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void BuyBox(BoxType type);
};
