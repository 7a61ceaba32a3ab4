#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

// One raw touch in reference-canvas pixels (origin top-left, y down). Finger 0 is the primary
// pointer: the mouse, the first finger on the screen, or the automation driver.
struct TouchEvent {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    Vec2 position;
    int fingerId = 0;
};

// Raw touches on their way from the window (or the automation driver) to the input system. The
// window platform pushes during the input phase, so it must be added to the engine before the
// input system for a touch to be seen in the frame it happened.
class TouchQueue final : public EngineSystem {
public:
    void Push(TouchEvent event) { pending.push_back(event); }
    // Everything pushed since the last drain, oldest first.
    [[nodiscard]] std::vector<TouchEvent> Drain();
    [[nodiscard]] bool Empty() const { return pending.empty(); }
    [[nodiscard]] bool HasWorkNextFrame() const override { return !pending.empty(); }

    // The engine's queue, added on first use.
    static TouchQueue& Install(Engine& engine);
    // The current engine's queue, or null when it has none.
    [[nodiscard]] static TouchQueue* Current();

private:
    std::vector<TouchEvent> pending;
};

} // namespace engine
