/*
 * Stores the best move count and best time as integers in the player preferences. Start registers
 * the shared instance and seeds missing keys with high values, which reads also use as fallbacks,
 * so a first result below them becomes the record. OfferResults checks moves and time
 * independently, so the two records may come from different games.
 */
#include "table/ScoreController.h"

#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoredCount.h"
#include "table/CountTime.h"

#include <cstdio>

namespace {

engine::KeyValueStore& Store()
{
    return engine::PlayerPrefs::Store();
}

int ReadInt(const char* key, int fallback)
{
    return static_cast<int>(engine::ReadStoredCount(Store(), key, fallback));
}

} // namespace

void ScoreController::Start()
{
    if (!instance)
        instance = this;
    bool changed = false;
    const std::pair<const char*, int> defaults[]
        = { { Time_minute, 99 }, { Time_second, 99 }, { Moves, 9999 } };
    for (const auto& [key, value] : defaults) {
        if (!Store().HasKey(key)) {
            Store().SetInt(key, value);
            changed = true;
        }
    }
    if (changed)
        Store().Flush();
}

void ScoreController::OnDestroy()
{
    // Destroying a second controller must not unregister the first.
    if (instance.get() == this)
        instance = nullptr;
}

int ScoreController::GetMovesFromDevice() const
{
    return ReadInt(Moves, 9999);
}

void ScoreController::SetMovesToDevice(int moves)
{
    Store().SetInt(Moves, moves);
    Store().Flush();
}

void ScoreController::CheckBestTime()
{
    if (!clock)
        return;
    int m = clock->minute;
    int s = clock->second;
    int a = ReadInt(Time_minute, 99);
    int b = ReadInt(Time_second, 99);
    // Minutes decide first, and both parts are written together: 3:50 beats 4:10 although its
    // seconds are higher. An equal time writes nothing.
    if (m < a) {
        Store().SetInt(Time_minute, m);
        Store().SetInt(Time_second, s);
        Store().Flush();
    } else if (m == a && s < b) {
        Store().SetInt(Time_second, s);
        Store().Flush();
    }
}

std::string ScoreController::GetTimeFromDevice() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", ReadInt(Time_minute, 99), ReadInt(Time_second, 99));
    return text;
}

void ScoreController::OfferResults(int countMoves)
{
    if (countMoves < GetMovesFromDevice())
        SetMovesToDevice(countMoves);
    CheckBestTime();
}
