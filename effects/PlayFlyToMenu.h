#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>

namespace engine {
struct Sprite;
} // namespace engine

// A coin shower towards a fixed target that tells its caller when the last coin has arrived; the
// offerwall box panel waits on it before it goes on. It credits nothing itself.
class PlayFlyToMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> topPanel;
    engine::Ref<engine::GameObject> target;
    std::shared_ptr<engine::Sprite> sprite;
    int count = 0;

    // Flies n icons from startPos to the target's current world position; action runs once, after
    // the last one.
    void OnAnimatorFlyToGold(engine::Vec3 startPos, int n, std::function<void()> action);
};
