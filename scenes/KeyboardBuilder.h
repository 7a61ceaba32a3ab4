#pragma once

namespace engine {
class Transform;
} // namespace engine

namespace scenes {

// Makes the keyboard controller and the focus ring over the table, wired to the table's buttons,
// the menu bar's settings button and the settings panel's deal buttons. Runs after the table and
// the panels are built.
void BuildKeyboard(engine::Transform& sceneRoot);

} // namespace scenes
