#include "TableTestFixture.h"
#include "engine/core/Random.h"
#include "table/TableModel.h"

// The table deals what the plain model deals from the same shuffle, so the model's pinned deck orders
// hold for the game too; the stock's faces are left to the table's look.
TEST_F(TableTest, Deal_LaysOutTheShuffleOfTheSeedAsTheModelDealsIt)
{
    for (int seed : { 3, 11 }) {
        Deal(seed);
        nlohmann::json table = Table();
        engine::Random::InitState(static_cast<uint32_t>(seed));
        TableModel model;
        model.Deal(TableModel::ShuffledDeck());
        auto expectSame = [&](const nlohmann::json& pile, PileRef ref, const char* name) {
            const std::vector<CardFace>& cards = model.At(ref).cards;
            ASSERT_EQ(pile.size(), cards.size()) << name << " of seed " << seed;
            for (size_t i = 0; i < cards.size(); ++i) {
                EXPECT_EQ(pile[i]["rank"], cards[i].number) << name << " card " << i << " of seed " << seed;
                EXPECT_EQ(pile[i]["suit"], cards[i].material) << name << " card " << i << " of seed " << seed;
                if (ref.kind == PileKind::Column) {
                    EXPECT_EQ(pile[i]["faceUp"], cards[i].faceUp)
                        << name << " card " << i << " of seed " << seed;
                }
            }
        };
        for (int n = 1; n <= TableModel::kColumns; ++n)
            expectSame(table["columns"][n - 1], { PileKind::Column, n }, "column");
        expectSame(table["stock"], { PileKind::Stock, 0 }, "stock");
    }
}
