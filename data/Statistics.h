#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class KeyValueStore;
}

// How one finished game ended, for the chart of the latest results.
struct GameResult {
    bool won = false;
    int seconds = 0;
    int moves = 0;
    // Won by the automatic finish while cards were still face down or in the stock.
    bool automatic = false;
    bool operator==(const GameResult&) const = default;
};

// How a won game reached its end.
enum class Finish { PlayedOut, Automatic };

// The player's counters as they are stored.
struct StatisticsRecord {
    int played = 0;
    int won = 0;
    int currentStreak = 0;
    int longestStreak = 0;
    // Wins the automatic finish gave while cards were still face down or in the stock; they count as
    // won but set no best result and no average.
    int autoFinished = 0;
    // Seconds and card moves of the best game played out; 0 while there is none.
    int bestTime = 0;
    int fewestMoves = 0;
    // The time of the games played out to their win.
    int64_t wonSeconds = 0;
    int64_t playSeconds = 0;
    // Oldest first, at most Statistics::kLastResults.
    std::vector<GameResult> lastResults;
    // A game is counted as played and has no result yet; openSeconds is its time so far.
    bool open = false;
    int openSeconds = 0;
    int openMoves = 0;

    // Whole per cent, rounded; 0 before the first game.
    [[nodiscard]] int WinRatePercent() const;
    // Of the games played out to their win; 0 while there is none.
    [[nodiscard]] int AverageWinSeconds() const;
    // Finished games plus the time of the game being played.
    [[nodiscard]] int64_t TotalSeconds() const { return playSeconds + (open ? openSeconds : 0); }
};

// The rules of the statistics and their keys in the player's store. A game counts as played when it
// begins and gets exactly one result, a win or a loss; every change is one durable commit, so a
// killed game loses none of it. Each operation returns false when nothing was saved.
class Statistics {
public:
    static constexpr size_t kLastResults = 10;

    static constexpr std::string_view kPlayedKey = "SO_Stats_Played";
    static constexpr std::string_view kWonKey = "SO_Stats_Won";
    static constexpr std::string_view kCurrentStreakKey = "SO_Stats_CurrentStreak";
    static constexpr std::string_view kLongestStreakKey = "SO_Stats_LongestStreak";
    static constexpr std::string_view kBestTimeKey = "SO_Stats_BestTime";
    static constexpr std::string_view kFewestMovesKey = "SO_Stats_FewestMoves";
    static constexpr std::string_view kWonSecondsKey = "SO_Stats_WonSeconds";
    static constexpr std::string_view kPlaySecondsKey = "SO_Stats_PlaySeconds";
    static constexpr std::string_view kLastResultsKey = "SO_Stats_LastResults";
    static constexpr std::string_view kOpenGameKey = "SO_Stats_OpenGame";
    static constexpr std::string_view kOpenSecondsKey = "SO_Stats_OpenSeconds";
    static constexpr std::string_view kOpenMovesKey = "SO_Stats_OpenMoves";
    static constexpr std::string_view kAutoFinishedKey = "SO_Stats_AutoFinished";

    explicit Statistics(engine::KeyValueStore& store)
        : store(store)
    {
    }

    // A damaged value (a text, a negative number, a malformed list) is logged by its key and read
    // as the nearest sound value; it is rewritten only by the next change.
    [[nodiscard]] StatisticsRecord Read() const;

    // The first move of a game: one more played, and the game stays open until its result.
    bool BeginGame();
    // Keeps the open game's time on disk, so a game cut short by a kill still adds its time.
    bool UpdateOpenTime(int seconds);
    // Keeps the open game's time and card moves on disk, so a game left unfinished is recorded with both.
    bool UpdateOpenGame(int seconds, int moves);
    // The result of the open game; nothing happens when no game is open (one begun before a reset).
    bool RecordWin(int seconds, int moves, Finish finish = Finish::PlayedOut);
    bool RecordLoss(int seconds, int moves);
    // Every counter back to zero, the open game forgotten.
    bool Reset();

private:
    bool Write(const StatisticsRecord& record);
    [[nodiscard]] int64_t ReadCount(std::string_view key, int64_t most) const;

    engine::KeyValueStore& store;
};
