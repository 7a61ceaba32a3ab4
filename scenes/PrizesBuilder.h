#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace scenes {

// Fills the prize panels under sceneRoot — the seven-day giveaway board with its ring of slots and
// prize counters, the key box panel with its nine boxes, and the prize pop-up — wired to the ad
// front, the switchboard and the sprite registry, and adds the helper that leads a won game's keys
// to the key boxes. Call it after BuildPanels, which makes their panel objects; a panel it cannot
// find is made here, hidden.
void BuildPrizes(engine::Transform& sceneRoot);

} // namespace scenes
