/*
 * Builds the loading screen from a camera, a background, the title and a text label, then adds the
 * LoadingScenes component and gives it that label and the scene to go to.
 */
#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "shell/LoadingScenes.h"

using namespace engine;

namespace scenes {

void BuildLoadingScene(Scene&)
{
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    Canvas& canvas = kit::OverlayCanvas("LoadingCanvas");
    Transform& root = canvas.transform();
    kit::Picture(kit::Fill("Background", root), "Solitaire/Sprites/Table1");
    kit::Title(
        kit::Rect("Title", root, kit::kGameTitleCentre, { 1000, 180 }), "Lucky Klondike", 130, kit::kGold);
    Text& loading = kit::Label(kit::Rect("LoadingText", root, { 0, -200 }, { 900, 100 }), "Loading...", 56);

    auto* loader = GameObject::Create("LoadingScenes")->AddComponent<LoadingScenes>();
    // This is the same constant under which RegisterScenes registers BuildGameScene, so the name
    // is sure to be known.
    loader->NextScene = std::string(kGameScene);
    loader->loadingText = &loading;
}

} // namespace scenes
