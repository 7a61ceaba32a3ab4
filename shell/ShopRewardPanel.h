#pragma once

#include "rewards/PiecesPanel.h"

namespace engine {
class Text;
} // namespace engine

// The purchase pop-up: the prize pop-up's slide-in, showing the picture and the amount of what
// was just bought in the shop.
class ShopRewardPanel : public PiecesPanel {
public:
    engine::Text* num = nullptr;

protected:
    void OnEnable() override;
};
