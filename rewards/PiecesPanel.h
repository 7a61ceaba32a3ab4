#pragma once

#include "rewards/RisingPanel.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class Image;
struct Sprite;
} // namespace engine

// The prize pop-up: its content slides up from below the screen each time it is shown and shows the
// picture of the last prize piece drawn.
class PiecesPanel : public RisingPanel {
public:
    engine::Image* icon = nullptr;

    // The picture of a prize type; the scene points it at the sprite registry.
    std::function<std::shared_ptr<engine::Sprite>(std::string_view type)> piecesIcon;

    void OnCloseBtn();

protected:
    void OnEnable() override;
};
