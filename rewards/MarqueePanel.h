#pragma once

#include "data/Prize.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
} // namespace engine

// The multiplier reel after the lucky wheel stopped on gold, tokens or cash: it shows the prize
// and, for a rewarded video, spins a strip of pictures x1 to x5 that stops on a multiplier drawn
// when the panel first appeared. Closing hands that multiplier to the economy and opens the
// result panel, which pays the prize times the multiplier.
class MarqueePanel : public engine::Component {
public:
    static constexpr int kStations = 6;

    // The switchboard's and the ad front's operations, and the sprite registry's reward icons, as
    // the scene builder connects them. An empty one is skipped; a video without an ad front is not
    // earned.
    struct Calls {
        std::function<void()> closeRotateWheelPanel;
        std::function<void()> openResultPanbel;
        std::function<void(std::function<void(bool)> onDone)> showRewardedAd;
        std::function<std::shared_ptr<engine::Sprite>(PrizeKind kind)> rewardIcon;
    };

    engine::Image* icon = nullptr;
    engine::Text* goldNum = nullptr;
    engine::Button* drowBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    // The strip's pictures in this order: x2, x3, x4, x5, x1.
    std::vector<engine::Image*> ArardImgArr;
    std::array<engine::Vec3, kStations> AniPosV3 { engine::Vec3 { 360, 0, 0 }, engine::Vec3 { 240, 0, 0 },
        engine::Vec3 { 120, 0, 0 }, engine::Vec3 { 0, 0, 0 }, engine::Vec3 { -120, 0, 0 },
        engine::Vec3 { -240, 0, 0 } };
    std::array<float, kStations> progress { 0, 1, 2, 3, 4, 5 };
    float AniMoveSpeed = 0;
    bool isStopUpdatePos = true;
    bool isAutoStop = false;
    int seleteIndex = 0;
    int multiple = 1;

    Calls calls;

    void DrawFun();
    void OnClosePanel();
    // Hands the multiplier to the economy, closes the wheel and opens the result panel.
    void CloseAndHandBack();

    // The chosen picture and multiplier for a draw r (0 to the total weight, exclusive) over the
    // weights of x1 to x5; a draw no slot reaches leaves picture 0 and x2.
    struct Pick {
        int seleteIndex = 0;
        int multiple = 2;
    };
    [[nodiscard]] static Pick PickForDraw(const std::vector<int>& rate, int r);
    // An amount as the reel writes it: cash in cents as the exact dollar amount, anything else as a
    // whole number.
    [[nodiscard]] static std::string AmountText(PrizeKind kind, long long amount);

    [[nodiscard]] bool IsSpinning() const { return spinning; }

protected:
    void Start() override;
    void Update() override;

private:
    void DrawMultiplier();
    void TurnChosenUnderWindow();
    void SetButtonsUsable(bool usable);
    void ShowResult();
    engine::Routine Spin();
    engine::Routine CloseAfterResult();

    // The wheel's prize as the reel found it; the multiplier is filled in when the reel shows it.
    std::optional<Prize> prize;
    bool spinning = false;
};
