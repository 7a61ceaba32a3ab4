#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace scenes {

// Builds the card table of the game scene under gameRoot: the table canvas with its background,
// slots, stock button and waste positions, the card template, the move counter label, the clock,
// the best-result keeper and the card-back set-up. Returns the object carrying CardController.
engine::GameObject* BuildTable(engine::Transform& gameRoot);

} // namespace scenes
