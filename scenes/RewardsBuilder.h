#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace scenes {

// Fills the reward chain's panels under sceneRoot — the victory panel, the lucky wheel, the
// multiplier reel and the result panel — with their contents and components, wired to the
// switchboard, the ad front and the sprite registry; panels the shell has not made yet are made
// here, hidden. Also makes the run's notice banner once. Works before or after BuildPanels.
void BuildRewards(engine::Transform& sceneRoot);

} // namespace scenes
