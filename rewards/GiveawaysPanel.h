#pragma once

#include "data/EventUtil.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
struct Sprite;
} // namespace engine

// The seven-day giveaway board: a ring of prize slots, the stamina balance and the time left in the
// period. A draw costs a rewarded video and 5 stamina, runs a highlight around the ring that speeds
// up, holds and slows down, stops on a winning slot and reveals a prize picture there.
class GiveawaysPanel : public engine::Component {
public:
    static constexpr int kDrawCost = 5;
    static constexpr float kStartStep = 0.8f;
    static constexpr double kTipSeconds = 0.5;

    // What the board asks of the rest of the game; the scene builder points them at the ad front,
    // the switchboard and the sprite registry. A video asked for with no ad front is not earned.
    struct Calls {
        std::function<void(std::function<void(bool)> onDone)> showRewardedAd;
        std::function<void()> openPiecesPanel;
        std::function<std::shared_ptr<engine::Sprite>(std::string_view type)> piecesIcon;
    };

    engine::Button* backBtn = nullptr;
    engine::Button* drawBtn = nullptr;
    engine::GameObject* tipText = nullptr;
    engine::Text* hpText = nullptr;
    engine::Text* time = nullptr;
    std::shared_ptr<engine::Sprite> defaultSprite;
    std::shared_ptr<engine::Sprite> chosenSprite;
    std::shared_ptr<engine::Sprite> boxSprite;
    std::vector<engine::Transform*> rewardTransArr;

    Calls calls;

    void OnCloseBtn();
    void OnClickP();
    // The draw button's handler; the board binds it to drawBtn itself when it first starts.
    void OnDrawBtn();

    // "6d:05:09" for six days, five hours and nine minutes left; seconds are not shown.
    [[nodiscard]] static std::string TimeText(int64_t seconds);

    [[nodiscard]] bool IsDrawing() const { return isOnClickPlaying || !drawEnd || drawPending; }
    [[nodiscard]] int HaloIndex() const { return haloIndex; }
    [[nodiscard]] int RewardIndex() const { return rewardIndex; }
    [[nodiscard]] bool DrawWinning() const { return drawWinning; }
    [[nodiscard]] float RewardTime() const { return rewardTime; }
    // The slot showing the last revealed prize, or -1.
    [[nodiscard]] int RevealedSlot() const { return revealedSlot; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnUpdateCountDown();
    void OnUpdateHp();
    void SetButtonsUsable(bool usable);
    void ShowTip(const std::string& message);
    void Highlight(int index);
    engine::Routine RunDraw();
    engine::Routine Pace();
    engine::Routine Reveal();
    engine::Routine HideTip();

    bool drawEnd = true;
    bool drawWinning = false;
    float rewardTime = kStartStep;
    float rewardTiming = 0;
    int haloIndex = 0;
    int rewardIndex = 0;
    bool isOnClickPlaying = false;
    std::string tip1 = "体力不足";
    std::string tip2 = "You need to collect more";
    engine::Image* rewardGoods = nullptr;

    // From the video request to the start of the highlight run.
    bool drawPending = false;
    int revealedSlot = -1;
    // Counts the showings, so a video that ends after the board was closed starts no draw.
    int showing = 0;
    engine::RoutineHandle tipRoutine;

    EventConnection updateCountDownConnection;
    EventConnection updateHpConnection;
};
