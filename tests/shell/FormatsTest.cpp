#include "data/CashFormat.h"
#include "shell/LaunchPanel.h"
#include "shell/MenuPanel.h"
#include "shell/SettingPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

TEST(CashFormat, ShowsCentsAsTheShortestFloat)
{
    const std::pair<long long, const char*> cases[] = { { 5000, "50" }, { 12345, "123.45" }, { 0, "0" },
        { 150, "1.5" }, { 100, "1" }, { 10, "0.1" }, { 1, "0.01" }, { 999999, "9999.99" } };
    for (auto [cents, shown] : cases)
        EXPECT_EQ(FormatCash(cents), shown) << cents;
}

TEST(CashFormat, LargeBalancesShowEveryCentWithoutAnExponent)
{
    const std::pair<long long, const char*> cases[]
        = { { 100000000, "1000000" }, { 123456789, "1234567.89" }, { 2147483647, "21474836.47" },
              { 1000000010, "10000000.1" }, { 9007199254740993, "90071992547409.93" }, { -150, "-1.5" } };
    for (auto [cents, shown] : cases)
        EXPECT_EQ(FormatCash(cents), shown) << cents;
}

TEST(MenuSlider, FillsInGroupsOfFiveMoves)
{
    const std::pair<int, float> cases[] = { { 0, 0 }, { 1, 0.15f }, { 2, 0.35f }, { 3, 0.55f }, { 4, 0.75f },
        { 5, 1 }, { 6, 0.15f }, { 10, 1 }, { 14, 0.75f }, { 15, 1 } };
    for (auto [moves, value] : cases)
        EXPECT_FLOAT_EQ(MenuPanel::SliderValue(moves), value) << moves << " moves";
}

TEST(LaunchText, TruncatesThePercentage)
{
    const std::pair<int, const char*> cases[] = { { 0, "Loading...0%" }, { 9, "Loading...0%" },
        { 150, "Loading...15%" }, { 999, "Loading...99%" }, { 1000, "Loading...100%" } };
    for (auto [progress, text] : cases)
        EXPECT_EQ(LaunchPanel::LoadingText(progress), text) << progress;
}

TEST(MyEscapeURL, PercentEncodesWithSpacesAsPercentTwenty)
{
    const std::pair<const char*, const char*> cases[] = {
        { "ID ", "ID%20" },
        { "a+b c", "a%2Bb%20c" },
        { "Model:X(0)\n", "Model%3AX(0)%0A" },
        { "SPID:0-0-0", "SPID%3A0-0-0" },
        { "caf\xC3\xA9", "caf%C3%A9" },
        { "a&b=c?d/e", "a%26b%3Dc%3Fd%2Fe" },
    };
    for (auto [text, escaped] : cases)
        EXPECT_EQ(SettingPanel::MyEscapeURL(text), escaped) << text;
}
