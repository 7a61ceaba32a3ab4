#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
} // namespace engine

// A panel with a short message that one of its buttons shows for half a second; the message is
// hidden when the panel comes and goes, so one cut short never greets the next showing.
class ShortTipPanel : public engine::Component {
public:
    static constexpr double kTipSeconds = 0.5;

    engine::GameObject* tipPanel = nullptr;

protected:
    void Awake() override;
    void OnDisable() override;

    // Pressed again while the message shows, it stays for another half second.
    void ShowTip();

private:
    engine::Routine HideTip();
};
