#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <optional>

namespace engine {
class Button;
class GameObject;
} // namespace engine

class FocusRing;

// Plays the table from the keyboard. Each key presses the button that does the same, through that
// button's own click handlers, and only when a tap on that button would reach it: a covered,
// hidden or disabled button refuses its key too. Enter plays the focused card with a tap.
//
// Ctrl+Z undo, H hint, Space or Enter the stock, N new deal, R restart, A automatic finish,
// Esc closes the topmost panel or opens the settings, Tab, Shift+Tab and the arrows move the focus.
class KeyboardController : public engine::Component {
public:
    // The table's buttons and the settings panel's deal buttons, set by the scene builder.
    engine::Ref<engine::Button> undoButton;
    engine::Ref<engine::Button> hintButton;
    engine::Ref<engine::Button> stockButton;
    engine::Ref<engine::Button> finishButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> newDealButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<FocusRing> focusRing;

    // Whether a tap at the button's centre would reach it now.
    [[nodiscard]] static bool CanPress(const engine::Button* button);
    // Runs the button's click handlers when a tap could; false when it was refused.
    static bool Press(engine::Button* button);

protected:
    void Update() override;

private:
    enum class Action {
        Undo,
        Hint,
        Stock,
        Enter,
        NewDeal,
        Restart,
        Finish,
        Escape,
        Focus,
        Left,
        Right,
        Up,
        Down
    };
    void OnKey(Action action, bool shift);
    // A deal button of the settings panel: pressed on the open panel, or, while the table is free
    // and the panel one tap away, as if the panel had been opened for it.
    bool PressDealButton(engine::Button* button);
    void CloseTopmostOrOpenSettings();
    void TapFocusedCard();

    std::optional<engine::Vec2> pendingRelease;
    // The tap in flight is ours; the player's own touches hide the ring.
    bool ownTouch = false;
};
