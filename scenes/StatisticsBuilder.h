#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace scenes {

// Makes the statistics panel with its reset question and the keeper that counts the table's games,
// and lets the statistics buttons of the settings and victory panels open it. Runs after the
// panels and the rewards are built; the statistics panel lies over every panel but the tip dialog.
void BuildStatistics(engine::Transform& sceneRoot);

} // namespace scenes
