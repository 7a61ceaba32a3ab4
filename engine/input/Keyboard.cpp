#include "engine/input/Keyboard.h"

#include "engine/input/KeyNames.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

struct ModifierName {
    KeyModifier modifier;
    std::string_view name;
};
constexpr ModifierName kModifierNames[] = {
    { KeyModifier::Ctrl, "Ctrl" },
    { KeyModifier::Shift, "Shift" },
    { KeyModifier::Alt, "Alt" },
    { KeyModifier::Gui, "Gui" },
};

bool SameLetters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool Contains(const std::vector<std::string>& keys, std::string_view key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

std::optional<KeyChord> KeyChord::Parse(std::string_view text)
{
    KeyChord chord;
    // Modifiers are taken from the front, so the key itself may be "+" ("Ctrl++").
    for (bool found = true; found;) {
        found = false;
        for (const auto& [modifier, name] : kModifierNames) {
            if (text.size() > name.size() + 1 && text[name.size()] == '+'
                && SameLetters(text.substr(0, name.size()), name)) {
                chord.modifiers |= unsigned(modifier);
                text.remove_prefix(name.size() + 1);
                found = true;
            }
        }
    }
    auto key = CanonicalKeyName(text);
    if (!key)
        return std::nullopt;
    chord.key = *key;
    return chord;
}

std::string KeyChord::ToString() const
{
    std::string text;
    for (const auto& [modifier, name] : kModifierNames) {
        if (Has(modifier))
            text.append(name).append("+");
    }
    return text + key;
}

Keyboard& Keyboard::Install(Engine& engine)
{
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
    std::vector<KeyEvent> deferred;
    std::vector<std::string> changed;
    for (KeyEvent& event : pending) {
        const std::string& key = event.chord.key;
        if (Contains(changed, key)) {
            deferred.push_back(std::move(event));
            continue;
        }
        bool isHeld = Contains(held, key);
        if (event.phase == KeyEvent::Phase::Down && !isHeld) {
            held.push_back(key);
            pressed.push_back(key);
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
