#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
} // namespace engine

// One of the key box panel's boxes: a key opens it, and the prize piece inside is drawn and credited
// at once.
class BoxItem : public engine::Component {
public:
    static constexpr const char* kNoKeys = "Insufficient keys";

    // What a box asks of the rest of the game; the scene builder points them at the switchboard and
    // the sprite registry.
    struct Calls {
        std::function<void(const std::string& content, bool isAutoClose)> openTipPanel;
        std::function<void()> openPiecesPanel;
        std::function<std::shared_ptr<engine::Sprite>(std::string_view type)> piecesIcon;
    };

    engine::Text* text = nullptr;
    engine::Image* light = nullptr;
    engine::Image* goods = nullptr;
    int index = 0;
    bool isOpen = false;
    // The closed box the player presses, and its picture.
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;

    Calls calls;

    void OnOpenBtn();

    // The prize type found in the box once opened ("" while closed).
    [[nodiscard]] const std::string& PrizeType() const { return prizeType; }

protected:
    void OnEnable() override;

private:
    std::string prizeType;
};
