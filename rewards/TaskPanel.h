#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class GameObject;
class Slider;
class Text;
} // namespace engine

// Progress towards cashing out: the cash balance, rewarded videos watched out of 100 and days
// played out of 7. The values are read once per game scene, on the first showing.
class TaskPanel : public engine::Component {
public:
    static constexpr int kVideoGoal = 100;
    static constexpr int kDayGoal = 7;
    static constexpr double kTipSeconds = 0.5;

    engine::Text* cashText = nullptr;
    engine::Slider* videoSlider = nullptr;
    engine::Text* videoText = nullptr;
    engine::Slider* daySlider = nullptr;
    engine::Text* dayText = nullptr;
    engine::GameObject* tipPanel = nullptr;

    void OnCashOutBtn();
    void OnCloseBtn();

    // "$" and the cash in its shortest decimal form.
    [[nodiscard]] static std::string CashLabel(long long cents);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine HideTip();
    void Fill();

    bool filled = false;
};
