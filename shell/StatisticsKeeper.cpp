#include "shell/StatisticsKeeper.h"

#include "data/DataManager.h"
#include "data/Statistics.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/CountTime.h"

#include <algorithm>

namespace {

engine::KeyValueStore* PlayerStore()
{
    auto* system = engine::Engine::Current().GetSystem<engine::StoreSystem>();
    return system ? &system->Get() : nullptr;
}

int EconomyCardMoves()
{
    return DataManager::Instance().step.stepNumber;
}

bool HasHiddenCards(const CardController& table)
{
    if (!table.cards.empty())
        return true;
    return std::any_of(table.horizontal.begin(), table.horizontal.end(), [](const CardList& column) {
        return std::any_of(
            column.begin(), column.end(), [](const Card* card) { return card && card->isBack; });
    });
}

} // namespace

void StatisticsKeeper::Awake()
{
    if (!instance)
        instance = this;
}

void StatisticsKeeper::OnDestroy()
{
    if (instance.get() == this)
        instance = nullptr;
}

int StatisticsKeeper::CardMoves() const
{
    // Asked before this frame's look at the table, a game begun this frame has the moves since the last.
    int before = gameOpen || finished ? cardMovesBefore : lastCardMoves;
    return std::max(0, EconomyCardMoves() - before);
}

void StatisticsKeeper::Start()
{
    lastCardMoves = EconomyCardMoves();
    cardMovesBefore = lastCardMoves;
    engine::KeyValueStore* store = PlayerStore();
    if (!store)
        return;
    Statistics statistics(*store);
    StatisticsRecord record = statistics.Read();
    // The deal of that game is gone: it was replaced, or the game was closed or killed mid-game.
    if (record.open) {
        engine::Log::Info("The last game was left unfinished; it counts as lost");
        statistics.RecordLoss(record.openSeconds, record.openMoves);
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
    int cardMoves = EconomyCardMoves();
    float clockNow = static_cast<float>(clock->minute * 60 + clock->second) + clock->milisecond;
    int seconds = clock->minute * 60 + clock->second;

    // Moves only ever rise and the clock only runs forward, except when the deal starts again.
    bool restarted = moves < lastMoves || clockNow + 1e-4f < lastClock;
    if (restarted) {
        if (gameOpen)
            statistics.RecordLoss(lastSeconds, lastCardMoves - cardMovesBefore);
        gameOpen = false;
        finished = false;
        savedSeconds = -1;
        savedMoves = -1;
        finishSeen = false;
        automaticFinish = false;
    }
    // The finish clears the columns as it starts, so the table it began from is the last frame's.
    if (table->IsFinishing() && !finishSeen) {
        finishSeen = true;
        automaticFinish = lastHadHiddenCards;
    }
    if (!gameOpen && !finished && moves > 0) {
        statistics.BeginGame();
        gameOpen = true;
        savedSeconds = 0;
        savedMoves = 0;
        cardMovesBefore = lastCardMoves;
    }
    int gameMoves = std::max(0, cardMoves - cardMovesBefore);
    if (gameOpen && clock->isWin) {
        statistics.RecordWin(seconds, gameMoves, automaticFinish ? Finish::Automatic : Finish::PlayedOut);
        gameOpen = false;
        finished = true;
    }
    if (gameOpen && (seconds != savedSeconds || gameMoves != savedMoves)) {
        statistics.UpdateOpenGame(seconds, gameMoves);
        savedSeconds = seconds;
        savedMoves = gameMoves;
    }
    if (!table->IsFinishing())
        lastHadHiddenCards = HasHiddenCards(*table);
    lastMoves = moves;
    lastClock = clockNow;
    lastSeconds = seconds;
    lastCardMoves = cardMoves;
}
