#pragma once

#include "data/EventUtil.h"
#include "data/Prize.h"
#include "data/RewardItem.h"
#include "rewards/RewardCalls.h"
#include "rewards/RisingPanel.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// The last panel of a won game: it slides up from below the screen, shows the wheel's prize times
// the reel's multiplier, offers to double it for a video, pays it through the reward fly and, once
// the fly has landed, asks for the next deal.
class ResultPanel : public RisingPanel {
public:
    engine::Image* icon = nullptr;
    engine::Text* text = nullptr;
    engine::Button* freeButton = nullptr;
    engine::Button* get2Button = nullptr;
    engine::Button* noThanksButton = nullptr;
    engine::Button* giveUpButton = nullptr;

    RewardCalls calls;

    void OnDoubleBtn();
    void OnNoThanksBtn();
    void OnFreeBtn();
    void OnGiveUpBtn();

    [[nodiscard]] int ResultNum() const { return resultNum; }
    [[nodiscard]] const std::string& Type() const { return type; }
    [[nodiscard]] bool IsPaid() const { return paid; }

protected:
    void OnEnable() override;

private:
    void SetUp();
    // Writes resultNum into the label as the prize's kind shows amounts.
    void ShowAmount();
    void Pay();
    void OnFlyRewardEnd(TYPE kind);
    void OnCloseBoxPanel();
    engine::Routine ShowNoThanksButton();

    // The wheel's prize times the reel's multiplier; `resultNum` is what it pays, doubled by a video.
    Prize prize;
    int resultNum = 0;
    std::string type;
    bool isSetUp = false;
    bool paid = false;

    EventConnection flyRewardEndConnection;
    EventConnection closeBoxPanelConnection;
};
