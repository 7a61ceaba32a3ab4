/*
 * Reports the player's statistics and the card under the focus ring as JSON. Stats() reads the
 * record from the store and, when a StatisticsPanel is found, adds the texts that panel holds, so
 * stored figures and displayed ones stand side by side. Focus() asks the FocusRing for its card
 * and its point on screen.
 */
#include "app/GameObserver.h"
#include "data/Statistics.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/FocusRing.h"
#include "shell/StatisticsPanel.h"
#include "table/Card.h"

namespace app {

using nlohmann::ordered_json;

namespace {

std::string TextOf(const engine::Text* label)
{
    // A missing label and an empty one both give an empty text here.
    return label ? label->GetText() : "";
}

} // namespace

ordered_json GameObserver::Stats() const
{
    // The record lives in the store, so without a store system the whole answer is null, panel
    // included.
    auto* system = engine.GetSystem<engine::StoreSystem>();
    if (!system)
        return nullptr;
    StatisticsRecord record = Statistics(system->Get()).Read();
    ordered_json last = ordered_json::array();
    for (const GameResult& result : record.lastResults)
        last.push_back({ { "won", result.won }, { "time", result.seconds }, { "moves", result.moves },
            { "auto", result.automatic } });
    // The panel key is written as null first and filled in below, so it exists whether or not a
    // panel is found.
    ordered_json stats = {
        { "played", record.played },
        { "won", record.won },
        { "currentStreak", record.currentStreak },
        { "longestStreak", record.longestStreak },
        { "bestTime", record.bestTime },
        { "fewestMoves", record.fewestMoves },
        { "winRate", record.WinRatePercent() },
        { "averageTime", record.AverageWinSeconds() },
        { "totalTime", record.TotalSeconds() },
        { "inProgress", record.open },
        { "autoFinished", record.autoFinished },
        { "openMoves", record.openMoves },
        { "last", std::move(last) },
        { "panel", nullptr },
    };
    if (auto* panel = FindComponent<StatisticsPanel>()) {
        ordered_json bars = ordered_json::array();
        // The bar's own switch is read, not its parents', so hiding the panel does not by itself
        // change the result. A missing bar counts as false and keeps its place in the list.
        for (engine::Image* bar : panel->bars)
            bars.push_back(bar && bar->gameObject().ActiveSelf());
        stats["panel"] = {
            { "shown", panel->gameObject().ActiveInHierarchy() },
            { "confirmShown", panel->resetConfirm && panel->resetConfirm->ActiveInHierarchy() },
            { "labels",
                { { "played", TextOf(panel->playedText) }, { "won", TextOf(panel->wonText) },
                    { "winRate", TextOf(panel->winRateText) },
                    { "currentStreak", TextOf(panel->currentStreakText) },
                    { "longestStreak", TextOf(panel->longestStreakText) },
                    { "autoFinished", TextOf(panel->autoFinishedText) },
                    { "bestTime", TextOf(panel->bestTimeText) },
                    { "fewestMoves", TextOf(panel->fewestMovesText) },
                    { "averageTime", TextOf(panel->averageTimeText) },
                    { "totalTime", TextOf(panel->totalTimeText) } } },
            { "bars", std::move(bars) },
        };
    }
    return stats;
}

ordered_json GameObserver::Focus() const
{
    auto* ring = FindComponent<FocusRing>();
    // A ring without a card gives null as well; past the check the ring is known to exist, which
    // the call to FocusedPoint() relies on.
    Card* card = ring ? ring->RingCard() : nullptr;
    if (!card)
        return nullptr;
    ordered_json focus = { { "rank", card->number }, { "suit", card->material }, { "screen", nullptr } };
    if (auto point = ring->FocusedPoint())
        focus["screen"] = { point->x, point->y };
    return focus;
}

} // namespace app
