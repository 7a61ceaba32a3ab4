#pragma once

#include "data/BoxType.h"
#include "scenes/SceneServices.h"

#include <functional>

namespace engine {
class Transform;
} // namespace engine

namespace scenes {

// Fills the offerwall's panels under sceneRoot — the box list, the box opening and the turntable —
// with their layout, animations and components, and hands back the box preparation that the
// switchboard runs when it opens the box panel. A box a killed game left unopened is paid first.
// Call it after BuildPanels, which makes the panel objects; a panel it cannot find is made here,
// hidden.
[[nodiscard]] std::function<void(BoxType)> BuildOfferwall(
    engine::Transform& sceneRoot, const SharedServices& services);

} // namespace scenes
