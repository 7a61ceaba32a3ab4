#pragma once

#include "engine/ui/Image.h"

#include <functional>

namespace engine {
class GameObject;
} // namespace engine

// The balloon's picture. Its touch area leaves out every point where a table card lies beneath it,
// so a card under the floating balloon can always be played; its bare parts still take the tap.
class BalluteImage : public engine::Image {
public:
    // Whether an object is one of the table's cards; the scene builder points it at the switchboard.
    std::function<bool(const engine::GameObject& hit)> isTableCard;

    [[nodiscard]] bool HitTest(engine::Vec2 localPoint) const override;

private:
    // Set while the balloon looks at what lies beneath it, where it must not find itself.
    mutable bool lookingBeneath = false;
};
