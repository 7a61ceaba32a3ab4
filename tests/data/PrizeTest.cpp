/*
 * Checks how a wheel row takes its prize kind from a table name, and how DataManager turns the
 * last wheel segment into a prize. The kind and its text have to change together or not at all,
 * and the total is the segment's reward times the multiplier.
 */
#include "data/Prize.h"

#include "data/DataManager.h"
#include "data/WheelRewardData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(Prize, SetType_NamesKindAndTextTogetherAndRefusesAnyOtherName)
{
    // An empty kind marks a name that must be refused. An empty wallet on an accepted kind means
    // that the prize goes to no balance, as for "empty".
    struct Case {
        const char* name;
        std::optional<PrizeKind> kind;
        std::optional<TYPE> wallet;
    };
    const Case cases[] = {
        { "gold", PrizeKind::Gold, TYPE::Gold },
        { "amazon", PrizeKind::Amazon, TYPE::AmazonToken },
        { "cash", PrizeKind::Cash, TYPE::Cash },
        { "keys", PrizeKind::Keys, TYPE::Keys },
        { "empty", PrizeKind::Empty, std::nullopt },
        // The table's names are matched exactly.
        { "Gold", std::nullopt, std::nullopt },
        { "", std::nullopt, std::nullopt },
        { "diamond", std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WheelRewardData row;
        // Starts from a known valid kind, so that a refused name which changed the row would show.
        ASSERT_TRUE(row.SetType("keys"));
        EXPECT_EQ(row.SetType(c.name), c.kind.has_value());
        if (c.kind) {
            EXPECT_EQ(row.kind, *c.kind);
            EXPECT_EQ(row.type, c.name);
            EXPECT_EQ(Prize::WalletOf(*c.kind), c.wallet);
            EXPECT_EQ(Prize::NameOf(*c.kind), c.name);
        } else {
            EXPECT_EQ(row.kind, PrizeKind::Keys) << "a refused name leaves the row as it was";
            EXPECT_EQ(row.type, "keys");
        }
    }
}

// The amount and the multiplier stay separate in the prize, and Total combines them: 50 * 3 = 150.
TEST(Prize, WheelPrize_IsTheLastSegmentTimesTheReelsMultiplier)
{
    DataManager economy;
    EXPECT_FALSE(economy.WheelPrize()) << "no spin yet in this game";
    WheelRewardData segment;
    ASSERT_TRUE(segment.SetType("cash"));
    segment.reward = 50;
    // Stands in for a spin by setting the two fields that WheelPrize works from.
    economy.wheelRewardData = segment;
    economy.wheelRewardDataMultiple = 3;
    std::optional<Prize> prize = economy.WheelPrize();
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->kind, PrizeKind::Cash);
    EXPECT_EQ(prize->amount, 50);
    EXPECT_EQ(prize->multiple, 3);
    EXPECT_EQ(prize->Total(), 150);
}

} // namespace
