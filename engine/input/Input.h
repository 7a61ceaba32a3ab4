#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/TouchQueue.h"

#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position; // reference-canvas pixels, origin top-left, y down
    Vec2 deltaPosition; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// The frame's view of the touches. Raw events come from the engine's TouchQueue (the window's mouse
// and fingers, or the automation driver) and from Feed. Each finger changes phase at
// most once per frame: a down and an up queued together are seen as Began this frame and Ended the
// next, so a quick tap is never lost.
class Input final : public EngineSystem {
public:
    // Adds the touch queue (when missing) and the input system to the engine.
    static Input& Install(Engine& engine);
    [[nodiscard]] static Input* Current();

    [[nodiscard]] static int TouchCount();
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static Vec2 MousePosition();
    // Button 0 is the primary pointer (the mouse or finger 0); other buttons never press.
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    [[nodiscard]] static bool GetMouseButton(int button);
    // With multi-touch off only the first finger down is reported; others are ignored until lifted.
    static void SetMultiTouchEnabled(bool enabled);
    [[nodiscard]] static bool MultiTouchEnabled();

    // A raw event of any finger; the next input phase sees it.
    void Feed(int fingerId, TouchEvent event);
    // Brings the touches up to date for this frame; later calls in the same frame do nothing, so
    // the event system can ask for it whichever system ticks first.
    void ProcessFrame();
    void Tick(FramePhase phase) override;

    [[nodiscard]] const std::vector<Touch>& Touches() const { return touches; }

private:
    struct Pending {
        int fingerId = 0;
        TouchEvent event;
    };

    // True when the event settled the finger's phase for this frame (a begin or an end).
    bool Apply(const Pending& pending);
    Touch* Find(int fingerId);

    std::vector<Touch> touches;
    std::vector<Pending> pending;
    std::vector<int> ignoredFingers;
    Vec2 mousePosition;
    bool mouseDown = false;
    bool mouseUp = false;
    bool multiTouch = true;
    int64_t processedFrame = -1;
};

} // namespace engine
