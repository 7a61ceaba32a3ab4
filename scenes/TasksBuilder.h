#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace scenes {

// Fills the goal panels under sceneRoot — the daily task, the cash-out tasks, the cash-out display
// with its guide and record, and the balloon with its reward — with their contents and components,
// wired to the switchboard, the ad front and the economy. Call it after BuildPanels, which makes
// their panel objects; a panel it cannot find is made here, hidden. Also lets the balloon out a
// few seconds after the table is shown.
void BuildTasks(engine::Transform& sceneRoot);

} // namespace scenes
