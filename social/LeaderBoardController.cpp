/*
 * Keeps a single controller alive across scene changes, signs in to the local social service, and
 * reports won games to it. Update polls the wonGame callback, which keeps returning the same game
 * while its table is shown, and the reported flag turns that lasting state into one report.
 * Reporting and opening the service's screens do nothing while the player is not authenticated.
 */
#include "social/LeaderBoardController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/LocalSocialService.h"

#include <string>

void LeaderBoardController::Awake()
{
    // A later scene may bring its own copy; it removes itself before signing in, and the first one
    // stays.
    if (instance) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    LoginGameCenter();
}

void LeaderBoardController::OnDestroy()
{
    // A duplicate being destroyed must not clear the reference to the controller that survives it.
    if (instance.get() == this)
        instance = nullptr;
}

void LeaderBoardController::Update()
{
    // A duplicate waiting for its destruction must not report the game a second time.
    if (instance.get() != this || !wonGame)
        return;
    std::optional<WonGame> game = wonGame();
    if (!game) {
        // No won game on the table, so the next one may be reported.
        reported = false;
        return;
    }
    if (reported)
        return;
    // Set before the call and whatever its outcome: a game won while signed out is not tried again
    // on the next frame.
    reported = true;
    ReportScore(game->time, game->moves);
}

void LeaderBoardController::LoginGameCenter()
{
    platform::LocalSocialService& service = platform::LocalSocialService::Get();
    if (service.IsAuthenticated())
        return;
    service.Authenticate([](bool success) {
        if (success)
            engine::Log::Info("Login thanh cong nha cu");
        else
            engine::Log::Info("Can not login. Please input your account to game center.");
    });
}

void LeaderBoardController::OpenLeaderboards()
{
    platform::LocalSocialService& service = platform::LocalSocialService::Get();
    if (service.IsAuthenticated())
        service.ShowLeaderboardUI();
}

void LeaderBoardController::ReportScore(int _time, int _move)
{
    platform::LocalSocialService& service = platform::LocalSocialService::Get();
    if (!service.IsAuthenticated())
        return;
    service.ReportScores(
        _leaderboard_time, _time, _leaderboard_move, _move, [](bool timeReported, bool movesReported) {
            if (timeReported)
                engine::Log::Info("Chaged HighScore");
            if (movesReported)
                engine::Log::Info("Chaged HighScore");
        });
}

void LeaderBoardController::loadscore()
{
    platform::LocalSocialService::Get().LoadScores(
        kScoresBoard, [](const std::vector<platform::LeaderboardScore>& scores) {
            engine::Log::Info("Got {} scores", scores.size());
            if (scores.empty()) {
                engine::Log::Info("No scores loaded");
                return;
            }
            std::string text = "Leaderboard:\n";
            for (const platform::LeaderboardScore& score : scores)
                text += "\t" + score.playerId + " " + score.formattedValue + " " + score.date + "\n";
            engine::Log::Info("{}", text);
        });
}

void LeaderBoardController::OpenAchivements()
{
    platform::LocalSocialService& service = platform::LocalSocialService::Get();
    if (service.IsAuthenticated())
        service.ShowAchievementsUI();
}
