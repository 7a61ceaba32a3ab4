#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string_view>

// Signs the player in to the social service once per run and opens its leaderboard screen.
class LeaderBoardController : public engine::Component {
public:
    struct WonGame {
        int time = 0; // seconds
        int moves = 0;
    };

    static inline engine::Ref<LeaderBoardController> instance;
    // The boards' identifiers are build settings; this build has none.
    static constexpr std::string_view _leaderboard_time = "";
    static constexpr std::string_view _leaderboard_move = "";
    static constexpr std::string_view kScoresBoard = "Leaderboard01";

    // The game just won, while its table shows it; nothing between games. Wired by the scene.
    std::function<std::optional<WonGame>()> wonGame;

    void OpenLeaderboards();
    void LoginGameCenter();
    void ReportScore(int _time, int _move);
    void loadscore();
    void OpenAchivements();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool reported = false; // the current won game is on the board
};
