#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace scenes {

// Fills the offerwall's panels under sceneRoot — the box list, the box opening and the turntable —
// with their layout, animations and components, and points the switchboard's box preparation at
// the box panel. A box a killed game left unopened is paid first. Call it after BuildPanels, which
// makes the panel objects; a panel it cannot find is made here, hidden.
void BuildOfferwall(engine::Transform& sceneRoot);

} // namespace scenes
