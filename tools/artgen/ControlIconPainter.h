#pragma once

#include "Canvas.h"

namespace artgen {

class AssetWriter;

// Draws the icons of the table's and the menu's small controls, so each says what it does: the
// leaderboard, share, more apps and rate links, the daily task and turntable, the offerwall coin,
// the rate-us star, the switch tick, and the window's own icon.
class ControlIconPainter {
public:
    explicit ControlIconPainter(AssetWriter& writer);
    void PaintAll();

    [[nodiscard]] static Canvas Leaderboard();
    [[nodiscard]] static Canvas Share();
    [[nodiscard]] static Canvas MoreApps();
    [[nodiscard]] static Canvas Rate();
    [[nodiscard]] static Canvas DailyTask();
    [[nodiscard]] static Canvas Turntable();
    [[nodiscard]] static Canvas PlatformCoin();
    [[nodiscard]] static Canvas Star(bool lit);
    [[nodiscard]] static Canvas Tick();
    [[nodiscard]] static Canvas CheckBox();
    [[nodiscard]] static Canvas AppIcon();

private:
    AssetWriter& writer;
};

} // namespace artgen
