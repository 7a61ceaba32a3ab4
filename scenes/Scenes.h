#pragma once

#include <string_view>

namespace engine {
class Engine;
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace scenes {

inline constexpr std::string_view kLoadingScene = "Loading";
inline constexpr std::string_view kGameScene = "Game";

// Registers the builders of the loading scene and the game scene with the engine.
void RegisterScenes(engine::Engine& engine);

void BuildLoadingScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);

} // namespace scenes
