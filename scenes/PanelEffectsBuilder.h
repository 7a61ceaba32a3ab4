#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace scenes {

// Dresses the built panels: gradient prize amounts and balances, the victory title, the pop-in
// bounce of the reward panels and their turning light rays.
void DecoratePanels(engine::Transform& sceneRoot);

} // namespace scenes
