#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace scenes {

// Builds the leaderboard controller (once per run), the scene's share component and the local
// leaderboard screen, and points the game controller's leaderboard and share buttons at them.
void BuildSocial(engine::Transform& sceneRoot);

} // namespace scenes
