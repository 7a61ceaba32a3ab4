#pragma once

class UIManager;

namespace engine {
class Transform;
}

namespace scenes {

// Builds the interface of the game scene under sceneRoot: the panel canvas with the launch bar, the
// privacy notice and its full text, the guide, the menu bar, the settings, rate-us and tip dialogs,
// an object for every other panel of the switchboard, the audio root, the layout adjustment and the
// switchboard `UIManager` wired to all of them and to the ad front. Call it after the table, whose
// objects it refers to; panels a feature's builder made earlier under sceneRoot are used as they are.
UIManager& BuildPanels(engine::Transform& sceneRoot);

// Hides the controls whose panel is still an empty stand-in, so no button opens an invisible panel;
// a balance whose panel is missing stays on show but takes no presses. Call it after every builder.
void HideControlsWithoutPanels(engine::Transform& sceneRoot);

} // namespace scenes
