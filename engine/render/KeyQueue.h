#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace engine {

// One raw key going down or up: the platform's canonical key name and the modifier bits
// (KeyModifier) held with it.
struct RawKeyEvent {
    bool down = true;
    std::string key;
    unsigned modifiers = 0;
};

// Raw keys on their way from the window (or the automation driver) to the keyboard, as the touches
// go through TouchQueue; the keyboard drains it at the start of each frame.
class KeyQueue final : public EngineSystem {
public:
    void Push(RawKeyEvent event) { pending.push_back(std::move(event)); }
    // Everything pushed since the last drain, oldest first.
    [[nodiscard]] std::vector<RawKeyEvent> Drain();

    // The engine's queue, added on first use.
    static KeyQueue& Install(Engine& engine);
    // The current engine's queue, or null when it has none.
    [[nodiscard]] static KeyQueue* Current();

private:
    std::vector<RawKeyEvent> pending;
};

} // namespace engine
