#pragma once

#include "engine/ui/SortingLayers.h"

namespace scenes {

// The game's sorting layers above "Default", in drawing order: the stock, the resting cards above it,
// dragged cards above every resting card, and cards flying back on an undo above those.
inline void DefineGameLayers()
{
    engine::SortingLayers::Define({ "Card", "HAT", "Pick", "UI" });
}

} // namespace scenes
