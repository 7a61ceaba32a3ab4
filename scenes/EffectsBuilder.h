#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace scenes {

// Builds the reward fly (its canvas, gathering points and icon pool), the coin-shower and pop
// effects and the sprite registry under sceneRoot, and points the table's and the guide's reward
// hooks at the fly. The fly finds the menu bar's balance icons when it starts.
void BuildEffects(engine::Transform& sceneRoot);

} // namespace scenes
