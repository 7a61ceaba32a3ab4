#pragma once

#include "rewards/ShortTipPanel.h"

#include <string>

namespace engine {
class Slider;
class Text;
} // namespace engine

// Progress towards cashing out: the cash balance, rewarded videos watched out of 100 and days
// played out of 7. The values are read once per game scene, on the first showing.
class TaskPanel : public ShortTipPanel {
public:
    static constexpr int kVideoGoal = 100;
    static constexpr int kDayGoal = 7;

    engine::Text* cashText = nullptr;
    engine::Slider* videoSlider = nullptr;
    engine::Text* videoText = nullptr;
    engine::Slider* daySlider = nullptr;
    engine::Text* dayText = nullptr;

    void OnCashOutBtn();
    void OnCloseBtn();

    // "$" and the cash in its shortest decimal form.
    [[nodiscard]] static std::string CashLabel(long long cents);

protected:
    void OnEnable() override;

private:
    void Fill();

    bool filled = false;
};
