#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
struct Sprite;
} // namespace engine

// The pictures many panels share: the reward fly's icons, the prize piece pictures, the card backs
// and table themes of the shop, and the table's default and special card. The scene sets them all;
// the first registry of the run stays, later copies from reloaded game scenes remove themselves.
class ResourcesUI : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    static inline engine::Ref<ResourcesUI> Instance;

    SpritePtr Fly_Cash;
    SpritePtr Fly_Amazon;
    SpritePtr Fly_Gold;
    SpritePtr Fly_Keys;

    SpritePtr Pieces_Sonytv;
    SpritePtr Pieces_Macbook;
    SpritePtr Pieces_Lv;
    SpritePtr Pieces_Samsung;
    SpritePtr Pieces_Applepad;
    SpritePtr Pieces_Dyson;
    SpritePtr Pieces_Switch;
    SpritePtr Pieces_Philips;
    SpritePtr Pieces_Gbp100ml;
    SpritePtr Pieces_Rouge;
    SpritePtr Pieces_Gold;
    SpritePtr Pieces_Cash;

    std::vector<SpritePtr> Back;
    std::vector<SpritePtr> SmallTable;
    std::vector<SpritePtr> Table;
    SpritePtr BackOfCard;
    SpritePtr SpecialCard;

    // The picture of a prize type, matched exactly ("gold" but not "Gold"); none for any other name.
    [[nodiscard]] SpritePtr GetPieces(std::string_view type) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
