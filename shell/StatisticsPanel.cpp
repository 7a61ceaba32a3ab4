/*
 * Reads the stored statistics record and turns it into label texts and a bar chart. Enabling the
 * panel and confirming a reset both end in Refresh, which reads the record anew, so no copy is
 * kept between showings. Labels, bars and the confirmation box are optional: a null one is
 * skipped, and without a store the old texts stay.
 */
#include "shell/StatisticsPanel.h"

#include "data/Statistics.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr engine::Color kWonBar { 0.2f, 0.7f, 0.3f, 1 };
constexpr engine::Color kLostBar { 0.85f, 0.25f, 0.2f, 1 };
constexpr engine::Color kAutomaticBar { 0.95f, 0.7f, 0.15f, 1 };
// Shown where a game has no such result yet.
constexpr const char* kNone = "-";

engine::KeyValueStore* PlayerStore()
{
    auto* system = engine::Engine::Current().GetSystem<engine::StoreSystem>();
    return system ? &system->Get() : nullptr;
}

void Write(engine::Text* label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

} // namespace

std::string StatisticsPanel::FormatDuration(int64_t seconds)
{
    // A negative duration counts as zero. For example, 3725 s gives 3725 / 3600 = 1 hour, 62 % 60
    // = 2 minutes and 3725 % 60 = 5 seconds, so "1:02:05".
    seconds = std::max<int64_t>(0, seconds);
    auto twoDigits = [](int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    int64_t hours = seconds / 3600;
    int64_t minutes = seconds / 60 % 60;
    if (hours > 0)
        return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds % 60);
    return std::to_string(minutes) + ":" + twoDigits(seconds % 60);
}

void StatisticsPanel::OnEnable()
{
    // Closing the panel leaves an open reset question active beneath it, so the question is put
    // away before the panel shows again.
    if (resetConfirm)
        resetConfirm->SetActive(false);
    Refresh();
}

void StatisticsPanel::Refresh()
{
    engine::KeyValueStore* store = PlayerStore();
    if (!store)
        return;
    StatisticsRecord record = Statistics(*store).Read();
    Write(playedText, std::to_string(record.played));
    Write(wonText, std::to_string(record.won));
    Write(winRateText, std::to_string(record.WinRatePercent()) + "%");
    Write(currentStreakText, std::to_string(record.currentStreak));
    Write(longestStreakText, std::to_string(record.longestStreak));
    Write(autoFinishedText, std::to_string(record.autoFinished));
    // Only games played out to their win have a best result.
    bool playedOut = record.won > record.autoFinished;
    // With 4 wins, all 4 automatic, these three labels show the dash; a fifth win that was played
    // out brings the figures.
    Write(bestTimeText, playedOut ? FormatDuration(record.bestTime) : kNone);
    Write(fewestMovesText, playedOut ? std::to_string(record.fewestMoves) : kNone);
    Write(averageTimeText, playedOut ? FormatDuration(record.AverageWinSeconds()) : kNone);
    Write(totalTimeText, FormatDuration(record.TotalSeconds()));
    ShowChart(record);
}

void StatisticsPanel::ShowChart(const StatisticsRecord& record)
{
    // Starting at 1 keeps the height's division valid when the recorded games took 0 seconds.
    int longest = 1;
    for (const GameResult& result : record.lastResults)
        longest = std::max(longest, result.seconds);
    // The newest game is always the rightmost bar.
    size_t first = kBars - std::min(kBars, record.lastResults.size());
    for (size_t slot = 0; slot < kBars; ++slot) {
        engine::Image* bar = bars[slot];
        if (!bar)
            continue;
        // With 3 results first is 7: slots 0 to 6 are hidden and slot 7 shows result 0. This
        // relies on the list being oldest first and no longer than kBars.
        if (slot < first) {
            bar->gameObject().SetActive(false);
            continue;
        }
        const GameResult& result = record.lastResults[slot - first];
        // The bar grows linearly from the least height. With 24 and 200 and a longest game of 300
        // s, a game of 150 s gets 24 + 176 * 0.5 = 112, and one of 0 s still shows 24.
        float height = barLeastHeight
            + (barMostHeight - barLeastHeight) * static_cast<float>(result.seconds)
                / static_cast<float>(longest);
        auto& rect = engine::RectTransform::Of(bar->gameObject());
        rect.SetSizeDelta({ rect.SizeDelta().x, height });
        // A loss is tested first, so the automatic flag only matters for a win.
        bar->color = !result.won ? kLostBar : result.automatic ? kAutomaticBar : kWonBar;
        bar->gameObject().SetActive(true);
    }
    if (chartNote)
        chartNote->gameObject().SetActive(record.lastResults.empty());
}

void StatisticsPanel::OnCloseBtn()
{
    gameObject().SetActive(false);
}

void StatisticsPanel::OnResetBtn()
{
    if (resetConfirm)
        resetConfirm->SetActive(true);
}

void StatisticsPanel::OnConfirmResetBtn()
{
    if (engine::KeyValueStore* store = PlayerStore())
        Statistics(*store).Reset();
    if (resetConfirm)
        resetConfirm->SetActive(false);
    Refresh();
}

void StatisticsPanel::OnCancelResetBtn()
{
    if (resetConfirm)
        resetConfirm->SetActive(false);
}
