#pragma once

namespace engine {
class Transform;
} // namespace engine

#include "scenes/SceneServices.h"

namespace scenes {

// Fills the switchboard's two touch-counter offers under sceneRoot — the step reward offer and the
// ad offer — with their contents and components, wired to the ad front, the economy's sprite
// registry, the notice banner, the backend reporter and the switchboard. Call it after BuildPanels,
// which makes their panel objects; a panel it cannot find is made here, hidden.
void BuildOffers(engine::Transform& sceneRoot, const SharedServices& services);

} // namespace scenes
