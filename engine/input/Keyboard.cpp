/*
 * Turns raw key events into the keys held, pressed and released in a frame. Each input phase
 * clears the two edge lists, adds the queue's events behind those still pending, and applies at
 * most one change per key, keeping the rest for later. The static queries read the result and
 * report nothing held when no keyboard is installed.
 */
#include "engine/input/Keyboard.h"

#include "engine/render/KeyQueue.h"

#include <algorithm>

namespace engine {

namespace {

// The match is exact, so "space" does not find a held "Space"; queries need the canonical
// spelling.
bool Contains(const std::vector<std::string>& keys, std::string_view key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

Keyboard& Keyboard::Install(Engine& engine)
{
    KeyQueue::Install(engine);
    if (auto* existing = engine.GetSystem<Keyboard>())
        return *existing;
    return engine.AddSystem(std::make_unique<Keyboard>());
}

Keyboard* Keyboard::Current()
{
    return Engine::Exists() ? Engine::Current().GetSystem<Keyboard>() : nullptr;
}

bool Keyboard::GetKeyDown(std::string_view key)
{
    const Keyboard* keyboard = Current();
    return keyboard && Contains(keyboard->pressed, key);
}

bool Keyboard::GetKey(std::string_view key)
{
    const Keyboard* keyboard = Current();
    return keyboard && Contains(keyboard->held, key);
}

bool Keyboard::GetKeyUp(std::string_view key)
{
    const Keyboard* keyboard = Current();
    return keyboard && Contains(keyboard->released, key);
}

unsigned Keyboard::Modifiers()
{
    const Keyboard* keyboard = Current();
    return keyboard ? keyboard->modifiers : 0;
}

void Keyboard::Tick(FramePhase phase)
{
    if (phase == FramePhase::Input)
        ProcessFrame();
}

void Keyboard::ProcessFrame()
{
    pressed.clear();
    released.clear();
    if (KeyQueue* queue = KeyQueue::Current()) {
        for (RawKeyEvent& raw : queue->Drain())
            pending.push_back({ raw.down ? KeyEvent::Phase::Down : KeyEvent::Phase::Up,
                KeyChord { std::move(raw.key), raw.modifiers } });
    }
    std::vector<KeyEvent> deferred;
    std::vector<std::string> changed;
    for (KeyEvent& event : pending) {
        const std::string& key = event.chord.key;
        // A down, up and down of one key in a single batch spread over three frames, one change in
        // each.
        if (Contains(changed, key)) {
            deferred.push_back(std::move(event));
            continue;
        }
        bool isHeld = Contains(held, key);
        // A repeated down of a held key, or an up of a key not held, matches neither branch. It is
        // dropped without marking the key as changed, so a real change behind it still applies
        // this frame.
        if (event.phase == KeyEvent::Phase::Down && !isHeld) {
            held.push_back(key);
            pressed.push_back(key);
            // Only a press updates the modifiers; they keep their value after the key comes up.
            modifiers = event.chord.modifiers;
            changed.push_back(key);
        } else if (event.phase == KeyEvent::Phase::Up && isHeld) {
            std::erase(held, key);
            released.push_back(key);
            changed.push_back(key);
        }
    }
    pending = std::move(deferred);
}

} // namespace engine
