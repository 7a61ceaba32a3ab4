/*
 * Passes the leaderboard and share buttons on to hooks filled in from outside and logs a warning
 * when a hook is empty; both store-link buttons go through one helper.
 */
#include "table/GameController.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void GameController::OnDestroy()
{
    // Destroying a second controller leaves the registered one in place.
    if (instance.get() == this)
        instance = nullptr;
}

void GameController::Awake()
{
    if (!instance)
        instance = this;
}

void GameController::f_ShowLeaderboard()
{
    if (ShowLeaderboardHook)
        ShowLeaderboardHook();
    else
        engine::Log::Warn("GameController: there is no leaderboard in this build");
}

void GameController::f_ShareFB()
{
    if (ShareHook)
        ShareHook();
    else
        engine::Log::Warn("GameController: there is no share in this build");
}

namespace {

// The store links have no address in this game: the request is made and opens nothing.
void OpenNothing()
{
    // Without an application system the request is skipped.
    if (auto* app = engine::Engine::Current().GetSystem<engine::Application>())
        app->OpenURL("");
}

} // namespace

void GameController::f_MoreAppsURL()
{
    OpenNothing();
}

void GameController::f_RateAppURL()
{
    OpenNothing();
}
