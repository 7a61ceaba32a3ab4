#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class Image;
struct Sprite;
} // namespace engine

// The prize pop-up: its content slides up from below the screen each time it is shown and shows the
// picture of the last prize piece drawn.
class PiecesPanel : public engine::Component {
public:
    static constexpr float kSlideSpeed = 4000;

    engine::Image* icon = nullptr;
    engine::GameObject* container = nullptr;

    // The picture of a prize type; the scene points it at the sprite registry.
    std::function<std::shared_ptr<engine::Sprite>(std::string_view type)> piecesIcon;

    void OnCloseBtn();

    [[nodiscard]] float Bottom() const { return bottom; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void ApplyBottom();

    float sleft = 0;
    float sbottom = 0;
    float bottom = 0;
};
