/*
 * Stands in for an online social service, with a leaderboard kept as one JSON array under a single
 * key of the player's store. ReportScores reads the board through Rows, inserts the new game in
 * the order set by Better, cuts the board to size and writes it back through Store. Nothing is
 * cached: LoadScores and ShowLeaderboardUI read the store afresh. Callbacks run before the call
 * returns, and scores count only after Authenticate has succeeded.
 */
#include "platform/LocalSocialService.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/Json.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

engine::KeyValueStore* StoreOrNull()
{
    // Null when the engine has no store system; Rows then gives an empty board and Store reports
    // failure.
    auto* system = engine::Engine::Current().GetSystem<engine::StoreSystem>();
    return system ? &system->Get() : nullptr;
}

bool Better(const LeaderboardRow& a, const LeaderboardRow& b)
{
    // Less time wins and moves break a tie: 90 seconds in 120 moves beats 90 in 130. Of two equal
    // games neither is better, as the sort and upper_bound require.
    if (a.time != b.time)
        return a.time < b.time;
    return a.moves < b.moves;
}

std::string Today()
{
    std::string local = engine::Engine::Current().GetWallClock().LocalNow().ToString();
    return local.substr(0, 10);
}

} // namespace

LocalSocialService& LocalSocialService::Install(engine::Engine& engine)
{
    if (auto* existing = engine.GetSystem<LocalSocialService>())
        return *existing;
    return engine.AddSystem(std::make_unique<LocalSocialService>());
}

LocalSocialService& LocalSocialService::Get()
{
    return Install(engine::Engine::Current());
}

void LocalSocialService::Authenticate(const std::function<void(bool)>& done)
{
    ++signInAttempts;
    authenticated = signInAllowed;
    if (done)
        done(authenticated);
}

std::vector<LeaderboardRow> LocalSocialService::Rows() const
{
    std::vector<LeaderboardRow> rows;
    engine::KeyValueStore* store = StoreOrNull();
    if (!store || !store->HasKey(kStoreKey))
        return rows;
    // With exceptions off, broken text parses to a discarded value, which is not an array and so
    // ends in the error below.
    nlohmann::json stored = nlohmann::json::parse(store->GetString(kStoreKey), nullptr, false);
    if (!stored.is_array()) {
        engine::Log::Error("The local leaderboard in the store is not readable; it shows empty");
        return rows;
    }
    // A damaged entry is skipped alone and the others survive; the next reported game writes the
    // board back without it.
    for (const nlohmann::json& entry : stored) {
        if (!entry.is_object() || !entry.value("time", nlohmann::json()).is_number_integer()
            || !entry.value("moves", nlohmann::json()).is_number_integer())
            continue;
        rows.push_back(
            { entry["time"].get<int>(), entry["moves"].get<int>(), entry.value("date", std::string()) });
    }
    std::stable_sort(rows.begin(), rows.end(), Better);
    if (rows.size() > kBoardSize)
        rows.resize(kBoardSize);
    return rows;
}

bool LocalSocialService::Store(const std::vector<LeaderboardRow>& rows) const
{
    engine::KeyValueStore* store = StoreOrNull();
    if (!store)
        return false;
    nlohmann::json list = nlohmann::json::array();
    for (const LeaderboardRow& row : rows)
        list.push_back({ { "time", row.time }, { "moves", row.moves }, { "date", row.date } });
    // The old value is taken before it is overwritten, so a failed flush can restore it, or delete
    // the key if there was none.
    bool hadKey = store->HasKey(kStoreKey);
    std::string before = store->GetString(kStoreKey);
    store->SetString(kStoreKey, list.dump());
    if (store->Flush())
        return true;
    // A game that is not on disk is not shown as on the board.
    if (hadKey)
        store->SetString(kStoreKey, before);
    else
        store->DeleteKey(kStoreKey);
    return false;
}

void LocalSocialService::ReportScores(
    std::string_view, int time, std::string_view, int moves, const std::function<void(bool, bool)>& done)
{
    bool stored = false;
    if (authenticated && time >= 0 && moves >= 0) {
        std::vector<LeaderboardRow> rows = Rows();
        LeaderboardRow row { time, moves, Today() };
        // A new game goes after the equal ones already there, so the earlier keeps its place.
        rows.insert(std::upper_bound(rows.begin(), rows.end(), row, Better), row);
        // A full board grows to eleven and drops its last row, which may be the new game itself.
        if (rows.size() > kBoardSize)
            rows.resize(kBoardSize);
        stored = Store(rows);
        if (!stored)
            engine::Log::Error("The won game could not be kept on the local leaderboard");
    }
    if (done)
        done(stored, stored);
}

void LocalSocialService::LoadScores(
    std::string_view, const std::function<void(const std::vector<LeaderboardScore>&)>& done)
{
    std::vector<LeaderboardScore> scores;
    for (const LeaderboardRow& row : Rows())
        scores.push_back({ std::string(kLocalPlayer), row.time, FormatTime(row.time), row.date });
    if (done)
        done(scores);
}

void LocalSocialService::SetLeaderboardView(LeaderboardView value)
{
    view = std::move(value);
    // Without a show function there is no screen, so a later CloseLeaderboardUI must find nothing
    // to close.
    if (!view.show)
        leaderboardShown = false;
}

void LocalSocialService::ShowLeaderboardUI()
{
    if (!view.show) {
        engine::Log::Warn("There is no leaderboard screen in this scene");
        return;
    }
    leaderboardShown = true;
    view.show(Rows());
}

void LocalSocialService::CloseLeaderboardUI()
{
    if (!leaderboardShown)
        return;
    // Cleared first, so a hide handler that calls back in here returns at the check above.
    leaderboardShown = false;
    if (view.hide)
        view.hide();
}

void LocalSocialService::ShowAchievementsUI()
{
    engine::Log::Info("The local player has no achievements to show");
}

std::string LocalSocialService::FormatTime(int seconds)
{
    char text[32];
    // Minutes are not folded into hours: 125 seconds gives "2:05" and 3725 gives "62:05".
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

} // namespace platform
