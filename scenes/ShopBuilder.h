#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace scenes {

// Fills the shop's panels under sceneRoot — the goods panel, the card-back and theme panel and the
// purchase pop-up — with their tabs, one tile per row of each shop list, and their components,
// and gives the table's store controller its choice markers. Call it after BuildPanels, which
// makes the panel objects; a panel it cannot find is made here, hidden.
void BuildShop(engine::Transform& sceneRoot);

} // namespace scenes
