#pragma once

#include "rewards/ShortTipPanel.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

// How far each balance is from its cash-out goal. The items pay nothing; pressing one shows a
// short message. The first showing on a device brings the guide over it.
class CashOutPanel : public ShortTipPanel {
public:
    static constexpr int kGoldGoal = 5000000;
    static constexpr int kCashGoal = 100000;
    static constexpr int kAmazonGoal = 100;
    // Set once the guide has been shown on this device.
    static constexpr const char* kGuideKey = "SO_GuideCashOut_Key";

    // Each item has a button and a child "Text" with its label.
    std::vector<engine::GameObject*> gold;
    std::vector<engine::GameObject*> cash;
    std::vector<engine::GameObject*> amazon;

    // The switchboard's operations; the scene builder points them at UIManager.
    std::function<void()> openRecordPanel;
    std::function<void()> openGuideCashOutPanel;

    void OnItemBtn();
    void OnCloseBtn();
    void OnRecordBtn();

    // "(" held "/" goal ")", uncapped.
    [[nodiscard]] static std::string ProgressLabel(long long held, int goal);

protected:
    void OnEnable() override;

private:
    void ShowGuideOnce();

    std::vector<engine::GameObject*> wired;
};
