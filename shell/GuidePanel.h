#pragma once

#include "data/RewardItem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Toggle;
} // namespace engine

// The first-run guide: a few pages with a page indicator; closing it from any page gives the
// player 5000 cash through the reward fly.
class GuidePanel : public engine::Component {
public:
    // The reward fly, as the scene wires it; PopFlyReward::FlyIconOrCredit when it is empty.
    std::function<void(int num, TYPE type, engine::Vec3 startWorld)> FlyIconHook;

    std::vector<engine::Image*> imageList;
    std::vector<engine::Toggle*> toggleList;
    engine::GameObject* leftBtn = nullptr;
    engine::GameObject* rightBtn = nullptr;
    int index = 0;

    void UpdatePage();
    void f_OnLeftBtn();
    void f_OnRightBtn();
    void f_OnCloseBtn();

    static constexpr int kGiftCash = 5000;

protected:
    void Start() override;
};
