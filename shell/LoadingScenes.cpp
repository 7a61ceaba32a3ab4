/*
 * The first Update sets loadScene and starts the load coroutine, so later frames cannot start a
 * second one while it waits and polls.
 */
#include "shell/LoadingScenes.h"

#include "engine/core/Engine.h"

using namespace engine;

void LoadingScenes::Update()
{
    if (loadScene)
        return;
    loadScene = true;
    StartCoroutine(LoadNewScene());
}

Routine LoadingScenes::LoadNewScene()
{
    co_await WaitForSeconds(2);
    auto operation = Engine::Current().Scenes().LoadSceneAsync(NextScene);
    while (operation && !operation->IsDone())
        co_await NextFrame();
}
