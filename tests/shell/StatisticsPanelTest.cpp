/*
 * Checks how a count of seconds becomes the text of a duration.
 */
#include "shell/StatisticsPanel.h"

#include <gtest/gtest.h>

TEST(StatisticsPanel, FormatDuration_ShowsMinutesAndSecondsAndHoursFromAnHourOn)
{
    struct Case {
        int64_t seconds;
        const char* shown;
    };
    // 3723 is 3600 + 2 * 60 + 3, hence 1:02:03; negative counts show as zero.
    const Case cases[] = { { 0, "0:00" }, { 9, "0:09" }, { 65, "1:05" }, { 3599, "59:59" },
        { 3600, "1:00:00" }, { 3723, "1:02:03" }, { int64_t { 100 } * 3600, "100:00:00" }, { -5, "0:00" } };
    for (const Case& c : cases)
        EXPECT_EQ(StatisticsPanel::FormatDuration(c.seconds), c.shown) << c.seconds;
}
