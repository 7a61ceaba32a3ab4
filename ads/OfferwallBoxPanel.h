#pragma once

#include "ads/OfferwallCalls.h"
#include "data/BoxType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

class PlayFlyToMenu;

// Opens a box bought on the offerwall list and pays its platform coins. The box is prepared with
// get and back buttons; get plays its opening, the opened box shows the touch card with the award
// drawn then, and touching the card credits the award while coins fly to the menu; the panel then
// closes by itself. Back before get leaves the box unopened.
class OfferwallBoxPanel : public engine::Component {
public:
    enum class Stage { Hidden, Prepared, Opening, Opened, Collecting, Closing };

    static constexpr const char* kCloseState = "OfferwallBoxPanel2Box2Close";
    static constexpr double kCloseWaitSeconds = 0.5;
    static constexpr double kConfettiOffSeconds = 0.2;

    engine::Text* coinText = nullptr;
    engine::Image* boxImage = nullptr;
    std::array<std::shared_ptr<engine::Sprite>, 3> boxList;
    engine::Ref<engine::GameObject> box;
    engine::Button* getButton = nullptr;
    engine::Button* backButton = nullptr;
    engine::Button* touchCardButton = nullptr;
    engine::Ref<engine::GameObject> copperBox;
    engine::Ref<engine::GameObject> silverBox;
    engine::Ref<engine::GameObject> goldBox;
    engine::Text* awardCoinText = nullptr;
    engine::Ref<PlayFlyToMenu> playFlyToMenu;
    engine::Ref<engine::GameObject> confettiDirectionalRainbow;
    engine::Ref<engine::GameObject> confettiShowerRainbow;

    OfferwallCalls calls;

    void SetType(BoxType boxType);
    void GetBtnEvent();
    void OnAnimEndEvent();
    void OnOpenTouchCardButtonEvent();
    void OnTouchCardButtonEvent();
    void OnBackBtnEvent();

    [[nodiscard]] Stage CurrentStage() const { return stage; }
    [[nodiscard]] static std::string_view NameOf(Stage stage);
    [[nodiscard]] BoxType LastBoxType() const { return lastBoxType; }
    [[nodiscard]] int LastAwardCoin() const { return lastAwardCoin; }
    // Coins flying to the menu count; the icon number follows the box kind.
    [[nodiscard]] static int IconsFor(BoxType type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine AutoClose();
    void OnIconsArrived();
    void UpdateCoinText();
    [[nodiscard]] engine::GameObject* OpenedBox(BoxType type) const;
    // Every fade group under the "Image" child of each opened box.
    void SetOpenedBoxAlpha(float alpha) const;

    BoxType lastBoxType = BoxType::None;
    int lastAwardCoin = 0;
    Stage stage = Stage::Hidden;
};
