#pragma once

#include "data/EventArg.h"
#include "data/RewardItem.h"
#include "engine/core/Component.h"
#include "rewards/RewardCalls.h"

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
class ResultPanel : public engine::Component {
public:
    static constexpr float kSlideSpeed = 4000;

    engine::Image* icon = nullptr;
    engine::Text* text = nullptr;
    engine::Button* freeButton = nullptr;
    engine::Button* get2Button = nullptr;
    engine::Button* noThanksButton = nullptr;
    engine::Button* giveUpButton = nullptr;
    engine::GameObject* container = nullptr;

    RewardCalls calls;

    void OnDoubleBtn();
    void OnNoThanksBtn();
    void OnFreeBtn();
    void OnGiveUpBtn();

    [[nodiscard]] int ResultNum() const { return resultNum; }
    [[nodiscard]] const std::string& Type() const { return type; }
    [[nodiscard]] float Bottom() const { return bottom; }
    [[nodiscard]] bool IsPaid() const { return paid; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetUp();
    void Pay();
    void OnFlyRewardEnd(TYPE kind);
    void OnCloseBoxPanel();
    void ApplyBottom();
    engine::Routine ShowNoThanksButton();

    int resultNum = 0;
    std::string type;
    float sleft = 0;
    float sbottom = 0;
    float bottom = 0;
    bool isSetUp = false;
    bool paid = false;
};
