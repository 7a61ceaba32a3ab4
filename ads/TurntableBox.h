#pragma once

#include "ads/OfferwallCalls.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The platform-coin turntable: each spin costs 100 coins and pays nothing; its buttons come back
// when the wheel has stopped.
class TurntableBox : public engine::Component {
public:
    static constexpr int kSpinPrice = 100;
    static constexpr const char* kSpinState = "TurntableBox2Wheel2Run";

    engine::Button* backButton = nullptr;
    engine::Button* playButton = nullptr;
    engine::Text* coinText = nullptr;

    OfferwallCalls calls;

    void UpdateAll();
    void OnPlayBtnEvent();
    void OnAnimatorEndEvent();
    void OnBackBtnEvent();

    [[nodiscard]] bool IsSpinning() const { return spinning; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowButtons(bool shown);

    bool spinning = false;
};
