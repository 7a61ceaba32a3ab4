#include "backend/NetworkManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/render/RenderTypes.h"
#include "scenes/AdsBuilder.h"
#include "scenes/BackendBuilder.h"
#include "scenes/EffectsBuilder.h"
#include "scenes/GameLayers.h"
#include "scenes/KeyboardBuilder.h"
#include "scenes/OffersBuilder.h"
#include "scenes/OfferwallBuilder.h"
#include "scenes/PanelEffectsBuilder.h"
#include "scenes/PanelsBuilder.h"
#include "scenes/PrizesBuilder.h"
#include "scenes/RewardsBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneServices.h"
#include "scenes/Scenes.h"
#include "scenes/ShopBuilder.h"
#include "scenes/SocialBuilder.h"
#include "scenes/StatisticsBuilder.h"
#include "scenes/TableBuilder.h"
#include "scenes/TasksBuilder.h"
#include "shell/UIManager.h"

using namespace engine;

namespace scenes {

// The game scene is assembled under one root that stays inactive until every part exists, so
// that the components wake up together and each finds the objects its fields refer to.
void BuildGameScene(Scene&)
{
    GameObject* root = GameObject::Create("GameScene");
    root->SetActive(false);
    Transform& sceneRoot = root->transform();

    GameObject* camera = GameObject::Create("Main Camera", &sceneRoot);
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    // Looking higher by the top inset, the camera shows the table below a notch, as the menu bar is.
    camera->transform().SetPosition({ 0, kit::SafeArea().top / kPixelsPerUnit, 0 });

    BuildTable(sceneRoot);
    BuildEffects(sceneRoot);
    BuildAds(sceneRoot);
    // The panels come after the table: the switchboard looks the table's objects up by name.
    UIManager& board = BuildPanels(sceneRoot);
    auto services = std::make_shared<SceneServices>();
    BuildRewards(sceneRoot);
    BuildOffers(sceneRoot, services);
    BuildPrizes(sceneRoot);
    BuildTasks(sceneRoot);
    BuildShop(sceneRoot);
    board.OfferwallBoxSetTypeHook = BuildOfferwall(sceneRoot, services);
    services->reporter = &BuildBackend(sceneRoot);
    BuildSocial(sceneRoot);
    BuildStatistics(sceneRoot);
    BuildKeyboard(sceneRoot);
    DecoratePanels(sceneRoot);
    HideControlsWithoutPanels(sceneRoot);

    root->SetActive(true);
}

void RegisterScenes(Engine& engine)
{
    DefineGameLayers();
    engine.Scenes().Register(std::string(kLoadingScene), BuildLoadingScene);
    engine.Scenes().Register(std::string(kGameScene), BuildGameScene);
}

} // namespace scenes
