#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "table/TableLook.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
struct Sprite;
} // namespace engine

class Card;

// Applies the chosen card back and table theme to the table, at every deal and when the shop
// changes the choice.
class StoreController
    : public engine::Component
    , public TableLook {
public:
    static constexpr const char* DESK = "DESK";
    static constexpr const char* CARD = "CARD";

    std::array<engine::GameObject*, 2> Choose {};
    std::array<engine::Transform*, 6> Pos {};
    engine::GameObject* BG916 = nullptr;
    std::shared_ptr<engine::Sprite> BackOfCard;
    std::vector<Card*> SpecialList;
    // Card backs and table backgrounds for a scene without the sprite registry, whose lists win.
    std::vector<std::shared_ptr<engine::Sprite>> Back;
    std::vector<std::shared_ptr<engine::Sprite>> Table;

    void f_ChooseCard(int t);
    void f_ChooseDesk(int t);
    void SetUpCards() override;
    void SetUpDesk() override;
    void SetUpCard(std::vector<Card*>& column);
    void UpdateAll();

protected:
    void Awake() override;
    void Start() override;
    [[nodiscard]] const std::vector<std::shared_ptr<engine::Sprite>>& Backs() const;
    [[nodiscard]] const std::vector<std::shared_ptr<engine::Sprite>>& Themes() const;
    void OnDestroy() override;

private:
    void PlaceDeskMarker(int t);
    void PlaceCardMarker(int t);
};
