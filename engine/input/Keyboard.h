#pragma once

#include "engine/core/Engine.h"
#include "engine/input/KeyChord.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One key going down or coming up.
struct KeyEvent {
    enum class Phase { Down, Up };
    Phase phase = Phase::Down;
    KeyChord chord;
};

// The frame's view of the keyboard. Raw key events come from the engine's KeyQueue (the window and
// the automation driver push there) or straight through Push, and are seen at the next input
// phase. Each key changes state at most once per frame, so a press and a release pushed together
// are seen as down this frame and up the next, and a quick key press is never lost.
class Keyboard final : public EngineSystem {
public:
    static Keyboard& Install(Engine& engine);
    [[nodiscard]] static Keyboard* Current();

    // By canonical key name, as KeyChord::Parse gives it.
    [[nodiscard]] static bool GetKeyDown(std::string_view key);
    [[nodiscard]] static bool GetKey(std::string_view key);
    [[nodiscard]] static bool GetKeyUp(std::string_view key);
    // The modifiers held with the last key that went down.
    [[nodiscard]] static unsigned Modifiers();

    void Push(KeyEvent event) { pending.push_back(std::move(event)); }
    void Tick(FramePhase phase) override;

private:
    void ProcessFrame();

    std::vector<KeyEvent> pending;
    std::vector<std::string> held;
    std::vector<std::string> pressed;
    std::vector<std::string> released;
    unsigned modifiers = 0;
};

} // namespace engine
