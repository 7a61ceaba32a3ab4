#pragma once

#include <initializer_list>
#include <string_view>

namespace engine {

// The sorting layers of the world canvases, drawn in the order the game defines them; "Default"
// always exists and is drawn first.
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    // The game's own layers in drawing order, above "Default"; a later call replaces them.
    static void Define(std::initializer_list<std::string_view> names);
    // The layer's place in the drawing order; an unknown name is logged and drawn as "Default".
    [[nodiscard]] static int IndexOf(std::string_view name);
    [[nodiscard]] static bool IsKnown(std::string_view name);
};

} // namespace engine
