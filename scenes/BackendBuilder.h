#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace scenes {

// Adds the reporter object "NetworkManager" to the game scene: it reports the game start to every
// statistics server each time the scene is loaded.
void BuildBackend(engine::Transform& sceneRoot);

} // namespace scenes
