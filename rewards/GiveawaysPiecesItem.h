#pragma once

#include "data/EventUtil.h"
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Image;
class Slider;
class Text;
struct Sprite;
} // namespace engine

// One prize's counter on the giveaway board: its picture, and the pieces held against the pieces that
// complete it, as a bar and as "(held/max)".
class GiveawaysPiecesItem : public engine::Component {
public:
    std::string type;
    engine::Image* icon = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;

    // The picture of a prize type; the scene points it at the sprite registry.
    std::function<std::shared_ptr<engine::Sprite>(std::string_view type)> piecesIcon;

    void UpdateNum();

    // The bar's fill for held pieces of max: 0 with none held, and 0 for a prize without a goal.
    [[nodiscard]] static float Fraction(int held, int max);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnAddPiecesItem(const std::string& addedType);

    EventConnection addPiecesItemConnection;
    EventConnection clearPiecesAllConnection;
};
