/*
 * Keeps the player's game counters in a key-value store and derives the win rate and average win
 * time from them. Each change reads the whole record, alters that copy and writes every key back
 * under a single flush, so no counter stays in memory between calls. Reading repairs values that
 * are out of range or contradict each other, and the next write stores the repaired ones.
 * BeginGame opens a game; the update and result methods change nothing unless one is open, and a
 * win or loss closes it.
 */
#include "data/Statistics.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace {

// Held in 64 bits so that stored values and sums are compared with it before they are narrowed to
// int.
constexpr int64_t kMostInt = std::numeric_limits<int32_t>::max();
// Far more play than a lifetime holds, and small enough that no sum or average of it can overflow.
constexpr int64_t kMostSeconds = int64_t(1) << 40;

// Negative seconds count as 0, so a total never shrinks; at the cap it stays put.
int64_t AddSeconds(int64_t total, int seconds)
{
    return std::min(total + std::max(0, seconds), kMostSeconds);
}
// The fallback handed to GetString in ReadCount: getting it back is taken to mean that the key
// holds no text.
constexpr std::string_view kNoText = "\x01";

// Adds in 64 bits and clamps before narrowing: 2147483647 plus 1 stays 2147483647 instead of
// overflowing.
int AddSaturated(int a, int64_t b)
{
    return static_cast<int>(std::clamp<int64_t>(int64_t(a) + b, 0, kMostInt));
}

// The ordered JSON type keeps the fields as inserted, for example
// [{"won":true,"time":95,"moves":120}].
std::string ResultsJson(const std::vector<GameResult>& results)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const GameResult& result : results) {
        nlohmann::ordered_json entry
            = { { "won", result.won }, { "time", result.seconds }, { "moves", result.moves } };
        // Written only where it is true, so the entries of other games read as they always did.
        if (result.automatic)
            entry["auto"] = true;
        list.push_back(std::move(entry));
    }
    return list.dump();
}

// All or nothing: one malformed entry rejects the whole list. An empty array is valid and gives an
// empty list, not nullopt.
std::optional<std::vector<GameResult>> ResultsFromJson(std::string_view text)
{
    // The false turns exceptions off, so malformed text comes back as a discarded value, tested
    // next.
    nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (list.is_discarded() || !list.is_array())
        return std::nullopt;
    std::vector<GameResult> results;
    for (const auto& entry : list) {
        if (!entry.is_object())
            return std::nullopt;
        auto won = entry.find("won");
        auto time = entry.find("time");
        auto moves = entry.find("moves");
        if (won == entry.end() || !won->is_boolean() || time == entry.end() || !time->is_number_integer()
            || moves == entry.end() || !moves->is_number_integer())
            return std::nullopt;
        // Read in 64 bits so that a number such as 3000000000 fails the range check instead of
        // being cut down to a wrong int.
        auto seconds = time->get<int64_t>();
        auto count = moves->get<int64_t>();
        if (seconds < 0 || seconds > kMostInt || count < 0 || count > kMostInt)
            return std::nullopt;
        // A missing "auto" means false, since ResultsJson leaves it out for other games.
        auto automatic = entry.find("auto");
        if (automatic != entry.end() && !automatic->is_boolean())
            return std::nullopt;
        results.push_back({ won->get<bool>(), static_cast<int>(seconds), static_cast<int>(count),
            automatic != entry.end() && automatic->get<bool>() });
    }
    return results;
}

} // namespace

// Adding half the divisor rounds to the nearest: 2 wins of 3 give (400 + 3) / 6 = 67. The 64-bit
// product keeps won * 200 from overflowing.
int StatisticsRecord::WinRatePercent() const
{
    if (played <= 0)
        return 0;
    return static_cast<int>((int64_t(won) * 200 + played) / (int64_t(played) * 2));
}

int StatisticsRecord::AverageWinSeconds() const
{
    // Automatic wins add nothing to wonSeconds, so they must leave the divisor too. With 3 wins, 1
    // of them automatic, and 301 seconds, the average is (602 + 2) / 4 = 151.
    int64_t playedOut = int64_t(won) - autoFinished;
    if (playedOut <= 0)
        return 0;
    return static_cast<int>(std::min((wonSeconds * 2 + playedOut) / (playedOut * 2), kMostInt));
}

// An absent key is normal and gives 0 without a warning. The result lies between 0 and most, which
// is what makes the casts to int in Read sound.
int64_t Statistics::ReadCount(std::string_view key, int64_t most) const
{
    if (!store.HasKey(key))
        return 0;
    if (store.GetString(key, kNoText) != kNoText) {
        engine::Log::Warn("The stored statistic {} holds a text, not a number; it reads as 0", key);
        return 0;
    }
    int64_t value = store.GetInt(key);
    if (value < 0 || value > most) {
        engine::Log::Warn(
            "The stored statistic {} is {}, outside 0 to {}; it reads as the nearest", key, value, most);
        return std::clamp<int64_t>(value, 0, most);
    }
    return value;
}

StatisticsRecord Statistics::Read() const
{
    StatisticsRecord record;
    record.played = static_cast<int>(ReadCount(kPlayedKey, kMostInt));
    record.won = static_cast<int>(ReadCount(kWonKey, kMostInt));
    record.currentStreak = static_cast<int>(ReadCount(kCurrentStreakKey, kMostInt));
    record.longestStreak = static_cast<int>(ReadCount(kLongestStreakKey, kMostInt));
    record.bestTime = static_cast<int>(ReadCount(kBestTimeKey, kMostInt));
    record.fewestMoves = static_cast<int>(ReadCount(kFewestMovesKey, kMostInt));
    // The two time totals have the larger limit because they are 64-bit sums that may pass the int
    // range.
    record.wonSeconds = ReadCount(kWonSecondsKey, kMostSeconds);
    record.playSeconds = ReadCount(kPlaySecondsKey, kMostSeconds);
    record.open = ReadCount(kOpenGameKey, 1) == 1;
    record.openSeconds = static_cast<int>(ReadCount(kOpenSecondsKey, kMostInt));
    record.openMoves = static_cast<int>(ReadCount(kOpenMovesKey, kMostInt));
    record.autoFinished = static_cast<int>(ReadCount(kAutoFinishedKey, kMostInt));
    if (store.HasKey(kLastResultsKey)) {
        std::string text = store.GetString(kLastResultsKey);
        if (auto results = ResultsFromJson(text)) {
            // Results are stored oldest first, so an overlong list is cut at the front: of 12
            // entries the first 2 go.
            record.lastResults = std::move(*results);
            if (record.lastResults.size() > kLastResults)
                record.lastResults.erase(record.lastResults.begin(),
                    record.lastResults.end() - static_cast<std::ptrdiff_t>(kLastResults));
        } else {
            engine::Log::Warn(
                "The stored statistic {} is not a list of results; it reads as none", kLastResultsKey);
        }
    }
    // Counters that contradict each other keep the larger claim, so no win is lost.
    if (record.won > record.played) {
        engine::Log::Warn("The stored statistics count {} wins of {} games; the games read as {}", record.won,
            record.played, record.won);
        record.played = record.won;
    }
    record.longestStreak = std::max(record.longestStreak, record.currentStreak);
    // Keeps won minus autoFinished, the divisor of the average, from going negative.
    if (record.autoFinished > record.won) {
        engine::Log::Warn("The stored statistics count {} automatic wins of {} wins; they read as {}",
            record.autoFinished, record.won, record.won);
        record.autoFinished = record.won;
    }
    return record;
}

// Writes every key, changed or not, so values repaired by Read replace the damaged ones here.
bool Statistics::Write(const StatisticsRecord& record)
{
    store.SetInt(kPlayedKey, record.played);
    store.SetInt(kWonKey, record.won);
    store.SetInt(kCurrentStreakKey, record.currentStreak);
    store.SetInt(kLongestStreakKey, record.longestStreak);
    store.SetInt(kBestTimeKey, record.bestTime);
    store.SetInt(kFewestMovesKey, record.fewestMoves);
    store.SetInt(kWonSecondsKey, record.wonSeconds);
    store.SetInt(kPlaySecondsKey, record.playSeconds);
    store.SetString(kLastResultsKey, ResultsJson(record.lastResults));
    store.SetInt(kOpenGameKey, record.open ? 1 : 0);
    store.SetInt(kOpenSecondsKey, record.openSeconds);
    store.SetInt(kOpenMovesKey, record.openMoves);
    store.SetInt(kAutoFinishedKey, record.autoFinished);
    // All keys go in one commit, so a kill never leaves a game counted without its result's partners.
    if (!store.Flush()) {
        engine::Log::Error("The statistics could not be saved");
        return false;
    }
    return true;
}

// Give a game that is still open its result first: this overwrites its time and moves without
// adding them to playSeconds.
bool Statistics::BeginGame()
{
    StatisticsRecord record = Read();
    record.played = AddSaturated(record.played, 1);
    record.open = true;
    record.openSeconds = 0;
    record.openMoves = 0;
    return Write(record);
}

bool Statistics::UpdateOpenTime(int seconds)
{
    StatisticsRecord record = Read();
    if (!record.open)
        return false;
    // The value replaces the stored one, so callers pass the game's whole time so far, not the
    // time since the last update.
    record.openSeconds = std::max(0, seconds);
    return Write(record);
}

bool Statistics::UpdateOpenGame(int seconds, int moves)
{
    StatisticsRecord record = Read();
    if (!record.open)
        return false;
    record.openSeconds = std::max(0, seconds);
    record.openMoves = std::max(0, moves);
    return Write(record);
}

// The caller passes the final time and moves; the stored open values are not used. Played stays as
// it is because BeginGame already counted the game.
bool Statistics::RecordWin(int seconds, int moves, Finish finish)
{
    StatisticsRecord record = Read();
    if (!record.open)
        return false;
    seconds = std::max(0, seconds);
    moves = std::max(0, moves);
    bool automatic = finish == Finish::Automatic;
    record.won = AddSaturated(record.won, 1);
    // The current streak grows before the longest is compared with it: 5 and 5 become 6 and 6.
    record.currentStreak = AddSaturated(record.currentStreak, 1);
    record.longestStreak = std::max(record.longestStreak, record.currentStreak);
    if (automatic) {
        // The finish laid out cards the player never reached: the time and moves say nothing of play.
        record.autoFinished = AddSaturated(record.autoFinished, 1);
    } else {
        // Zero stands for no best yet, so it must be tested apart; otherwise no time could ever
        // beat it.
        if (record.bestTime == 0 || seconds < record.bestTime)
            record.bestTime = seconds;
        if (record.fewestMoves == 0 || moves < record.fewestMoves)
            record.fewestMoves = moves;
        record.wonSeconds = AddSeconds(record.wonSeconds, seconds);
    }
    record.playSeconds = AddSeconds(record.playSeconds, seconds);
    record.lastResults.push_back({ true, seconds, moves, automatic });
    if (record.lastResults.size() > kLastResults)
        record.lastResults.erase(record.lastResults.begin());
    // Closing the game makes a second result for it return false, and the TotalSeconds sum no
    // longer adds openSeconds on top of playSeconds.
    record.open = false;
    record.openSeconds = 0;
    record.openMoves = 0;
    return Write(record);
}

// Ends the current streak but leaves the longest, the best results and wonSeconds alone; the time
// still counts as play.
bool Statistics::RecordLoss(int seconds, int moves)
{
    StatisticsRecord record = Read();
    if (!record.open)
        return false;
    seconds = std::max(0, seconds);
    record.currentStreak = 0;
    record.playSeconds = AddSeconds(record.playSeconds, seconds);
    record.lastResults.push_back({ false, seconds, std::max(0, moves) });
    if (record.lastResults.size() > kLastResults)
        record.lastResults.erase(record.lastResults.begin());
    record.open = false;
    record.openSeconds = 0;
    record.openMoves = 0;
    return Write(record);
}

// A default record has no open game, so a result arriving for one begun earlier is refused until
// BeginGame runs again.
bool Statistics::Reset()
{
    return Write(StatisticsRecord {});
}
