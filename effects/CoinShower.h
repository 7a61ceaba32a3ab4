#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <memory>

namespace engine {
class Transform;
struct Sprite;
} // namespace engine

// The decorative coin shower both PlayFlyToMenu and UIEffect play: an icon swirls out of a point,
// spins once about the vertical axis and flies to a target, each icon with its own random offsets
// and times. It credits nothing.
class CoinShower {
public:
    static constexpr float kSpread = 100;
    static constexpr float kSwirlSeconds = 0.1f;

    // Creates one icon of sprite under parent at startPos and flies it to targetPos (world points);
    // arrived runs once the icon has landed and been destroyed.
    static void FlyOne(engine::Transform& parent, const std::shared_ptr<engine::Sprite>& sprite,
        engine::Vec3 startPos, engine::Vec3 targetPos, std::function<void()> arrived);
};
