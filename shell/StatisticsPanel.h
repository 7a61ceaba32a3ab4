#pragma once

#include "engine/core/Component.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

struct StatisticsRecord;

// The player's statistics: games, wins (and how many of them the automatic finish gave), streaks,
// best results, times and a chart of the last ten games, whose bars rise with each game's time,
// green for a win, amber for a win by the automatic finish and red for a loss. Its reset button asks
// first; only the confirmation zeroes the counters.
class StatisticsPanel : public engine::Component {
public:
    static constexpr size_t kBars = 10;

    engine::Text* playedText = nullptr;
    engine::Text* wonText = nullptr;
    engine::Text* winRateText = nullptr;
    engine::Text* currentStreakText = nullptr;
    engine::Text* longestStreakText = nullptr;
    engine::Text* autoFinishedText = nullptr;
    engine::Text* bestTimeText = nullptr;
    engine::Text* fewestMovesText = nullptr;
    engine::Text* averageTimeText = nullptr;
    engine::Text* totalTimeText = nullptr;
    // Bottom-anchored bars, oldest on the left; a slot without a game shows no bar.
    std::array<engine::Image*, kBars> bars {};
    float barMostHeight = 200;
    float barLeastHeight = 24;
    engine::Text* chartNote = nullptr;
    engine::GameObject* resetConfirm = nullptr;

    void OnCloseBtn();
    void OnResetBtn();
    void OnConfirmResetBtn();
    void OnCancelResetBtn();

    // Shows the stored counters again.
    void Refresh();

    // "1:05" below an hour, "1:02:03" from an hour on.
    [[nodiscard]] static std::string FormatDuration(int64_t seconds);

protected:
    void OnEnable() override;

private:
    void ShowChart(const StatisticsRecord& record);
};
