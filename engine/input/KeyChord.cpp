/*
 * Converts key chords between text and a key name with modifier bits. Parse strips modifier
 * prefixes and leaves the rest to CanonicalKeyName; ToString writes the prefixes back in table
 * order, so "shift+ctrl+z" comes out as "Ctrl+Shift+Z".
 */
#include "engine/input/KeyChord.h"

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
        // The casts matter because std::tolower is undefined for negative char values.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<KeyChord> KeyChord::Parse(std::string_view text)
{
    KeyChord chord;
    // Modifiers are taken from the front, so the key itself may be "+" ("Ctrl++").
    for (bool found = true; found;) {
        found = false;
        // Passes repeat until one finds nothing, which allows the modifiers in any order.
        for (const auto& [modifier, name] : kModifierNames) {
            // At least one character must follow the '+', so "Ctrl+" is not stripped to an empty
            // key but goes whole to the name lookup.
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

} // namespace engine
