#pragma once

#include <string_view>

namespace engine {

// The sorting layers of the world canvases, drawn in this order: resting cards above the stock,
// dragged cards above every resting card, and cards flying back on an undo above those.
class SortingLayers {
public:
    static constexpr std::string_view kNames[] = { "Default", "Card", "HAT", "Pick", "UI" };

    // The layer's place in the drawing order; an unknown name is logged and drawn as "Default".
    [[nodiscard]] static int IndexOf(std::string_view name);
    [[nodiscard]] static bool IsKnown(std::string_view name);
};

} // namespace engine
