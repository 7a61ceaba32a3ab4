#pragma once

#include "engine/core/Engine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One won game on the player's own board.
struct LeaderboardRow {
    int time = 0; // seconds
    int moves = 0;
    std::string date; // "YYYY-MM-DD", local
};

// A score as a board lists it.
struct LeaderboardScore {
    std::string playerId;
    int64_t value = 0;
    std::string formattedValue;
    std::string date;
};

// The social service of a desktop without one: the local player signs in at once, and the
// leaderboard is the player's own ten best games, kept in the player's store.
class LocalSocialService final : public engine::EngineSystem {
public:
    static constexpr std::string_view kStoreKey = "LocalLeaderboard";
    static constexpr std::string_view kLocalPlayer = "local";
    static constexpr size_t kBoardSize = 10;

    // How the scene shows and hides the leaderboard screen; empty functions when it has none.
    struct LeaderboardView {
        std::function<void(const std::vector<LeaderboardRow>&)> show;
        std::function<void()> hide;
    };

    // The engine's service, added on first use.
    static LocalSocialService& Install(engine::Engine& engine);
    [[nodiscard]] static LocalSocialService& Get();

    [[nodiscard]] bool IsAuthenticated() const { return authenticated; }
    // Answers at once; a service configured to refuse answers false and stays signed out.
    void Authenticate(const std::function<void(bool success)>& done);
    void SetSignInAllowed(bool value) { signInAllowed = value; }
    [[nodiscard]] int SignInAttempts() const { return signInAttempts; }

    // Adds a won game to the board. Each board answers true once the game is durably stored.
    void ReportScores(std::string_view timeBoard, int time, std::string_view moveBoard, int moves,
        const std::function<void(bool timeReported, bool movesReported)>& done);
    // The board's games as scores by time, best first.
    void LoadScores(
        std::string_view board, const std::function<void(const std::vector<LeaderboardScore>&)>& done);
    [[nodiscard]] std::vector<LeaderboardRow> Rows() const;

    void SetLeaderboardView(LeaderboardView view);
    void ShowLeaderboardUI();
    void CloseLeaderboardUI();
    [[nodiscard]] bool IsLeaderboardShown() const { return leaderboardShown; }
    // The local player has no achievements; the request is only logged.
    void ShowAchievementsUI();

    // "m:ss", as the board shows a time.
    [[nodiscard]] static std::string FormatTime(int seconds);

private:
    [[nodiscard]] bool Store(const std::vector<LeaderboardRow>& rows) const;

    bool authenticated = false;
    bool signInAllowed = true;
    int signInAttempts = 0;
    bool leaderboardShown = false;
    LeaderboardView view;
};

} // namespace platform
