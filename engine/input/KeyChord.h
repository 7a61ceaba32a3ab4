#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The modifier keys held with a key, as bits of KeyChord::modifiers.
enum class KeyModifier : unsigned { Shift = 1, Ctrl = 2, Alt = 4, Gui = 8 };

// A key and the modifiers held with it, written "Space", "H" or "Ctrl+Z"; key names are the
// platform's canonical ones.
struct KeyChord {
    std::string key;
    unsigned modifiers = 0;

    // Modifiers first, each followed by '+'; nothing when the key is not one a keyboard has.
    [[nodiscard]] static std::optional<KeyChord> Parse(std::string_view text);
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] bool Has(KeyModifier modifier) const { return (modifiers & unsigned(modifier)) != 0; }
};

} // namespace engine
