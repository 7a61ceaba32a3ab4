#pragma once

namespace engine {
class Transform;
} // namespace engine
namespace NetAndNoti {
class NetworkManager;
} // namespace NetAndNoti

namespace scenes {

// Adds the reporter object "NetworkManager" to the game scene: it reports the game start to every
// statistics server each time the scene is loaded.
// The reporter is handed back for the scene's other parts to report through.
NetAndNoti::NetworkManager& BuildBackend(engine::Transform& sceneRoot);

} // namespace scenes
