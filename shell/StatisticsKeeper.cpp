#include "shell/StatisticsKeeper.h"

#include "data/Statistics.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "table/CardController.h"
#include "table/CountTime.h"

namespace {

engine::KeyValueStore* PlayerStore()
{
    auto* system = engine::Engine::Current().GetSystem<engine::StoreSystem>();
    return system ? &system->Get() : nullptr;
}

} // namespace

void StatisticsKeeper::Start()
{
    engine::KeyValueStore* store = PlayerStore();
    if (!store)
        return;
    Statistics statistics(*store);
    StatisticsRecord record = statistics.Read();
    // The deal of that game is gone: it was replaced, or the game was closed or killed mid-game.
    if (record.open) {
        engine::Log::Info("The last game was left unfinished; it counts as lost");
        statistics.RecordLoss(record.openSeconds, 0);
    }
}

void StatisticsKeeper::LateUpdate()
{
    CardController* table = CardController::instance.get();
    CountTime* clock = CountTime::instance.get();
    engine::KeyValueStore* store = PlayerStore();
    if (!table || !clock || !store)
        return;
    Statistics statistics(*store);
    int moves = table->countMoves;
    float clockNow = static_cast<float>(clock->minute * 60 + clock->second) + clock->milisecond;
    int seconds = clock->minute * 60 + clock->second;

    // Moves only ever rise and the clock only runs forward, except when the deal starts again.
    bool restarted = moves < lastMoves || clockNow + 1e-4f < lastClock;
    if (restarted) {
        if (gameOpen)
            statistics.RecordLoss(lastSeconds, lastMoves);
        gameOpen = false;
        finished = false;
        savedSeconds = -1;
    }
    if (!gameOpen && !finished && moves > 0) {
        statistics.BeginGame();
        gameOpen = true;
        savedSeconds = 0;
    }
    if (gameOpen && clock->isWin) {
        statistics.RecordWin(seconds, moves);
        gameOpen = false;
        finished = true;
    }
    if (gameOpen && seconds != savedSeconds) {
        statistics.UpdateOpenTime(seconds);
        savedSeconds = seconds;
    }
    lastMoves = moves;
    lastClock = clockNow;
    lastSeconds = seconds;
}
