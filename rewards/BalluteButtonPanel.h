#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

#include <array>
#include <functional>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The balloon that floats over the table: a first leg to right2, then a loop through six
// waypoints whose leg times are drawn once and kept on every lap. Touching it removes it for
// good and leads to the balloon reward.
class BalluteButtonPanel : public engine::Component {
public:
    static constexpr float kFirstLegMin = 4.8f;
    static constexpr float kFirstLegMax = 6.2f;
    static constexpr float kLegMin = 4.8f;
    static constexpr float kLegMax = 9.2f;
    static constexpr int kLegs = 6;

    engine::GameObject* btn = nullptr;
    engine::Transform* top = nullptr;
    engine::Transform* bottom = nullptr;
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    engine::Transform* left2 = nullptr;
    engine::Transform* right2 = nullptr;

    // The switchboard's OpenBallutePanel; the scene builder points it at UIManager.
    std::function<void()> openBallutePanel;

    void OnClickBtn();
    void OnPlay();
    void Move();

    // 0 during the first leg, then 1 to 6 for the loop's legs.
    [[nodiscard]] int Leg() const { return leg; }
    [[nodiscard]] int Lap() const { return lap; }
    [[nodiscard]] float FirstDuration() const { return firstDuration; }
    [[nodiscard]] const std::array<float, kLegs>& Durations() const { return durations; }
    [[nodiscard]] bool IsTouched() const { return touched; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence se;
    int leg = 0;
    int lap = 0;
    float firstDuration = 0;
    std::array<float, kLegs> durations {};
    bool touched = false;
};
