/*
 * Checks a fresh deal through the table's snapshot and, where positions or deck order are needed,
 * through the controller's own cards. The tests cover the layout, the single special card, the
 * repeatability of a seed and a move made while cards are still flying. Each one deals from fixed
 * seeds, so a failure can be repeated with the same cards.
 */
#include "TableTestFixture.h"

#include <set>

TEST_F(TableTest, Deal_ColumnsHoldOneMoreCardEachWithOnlyTheLastFaceUp)
{
    Deal(7);
    nlohmann::json table = Table();
    ASSERT_FALSE(table.is_null());
    for (int k = 1; k <= 7; ++k) {
        const auto& column = table["columns"][k - 1];
        ASSERT_EQ(column.size(), static_cast<size_t>(k)) << "column " << k;
        for (int i = 0; i < k; ++i) {
            bool last = i == k - 1;
            EXPECT_EQ(column[i]["faceUp"], last) << "column " << k << " card " << i;
            // Locked is the opposite of face up here: in column 3, cards 0 and 1 are locked and
            // card 2 is free.
            EXPECT_EQ(column[i]["locked"], !last) << "column " << k << " card " << i;
            EXPECT_EQ(column[i]["col"], k);
        }
        EXPECT_EQ(column[k - 1]["image"], Card::FacePath(column[k - 1]["rank"], column[k - 1]["suit"]));
    }
    // The columns take 1 + 2 + ... + 7 = 28 of the 52 cards, which leaves 24.
    EXPECT_EQ(table["stock"].size(), 24u);
    EXPECT_TRUE(table["waste"].empty());
    for (const auto& foundation : table["foundations"])
        EXPECT_TRUE(foundation.empty());
    EXPECT_EQ(table["countMoves"], 0);
    EXPECT_EQ(table["touchLock"], "free");
    EXPECT_EQ(table["stockButton"], "back");
}

TEST_F(TableTest, Deal_SpecialCardIsAlwaysOneOfTheFaceDownCards)
{
    std::set<std::string> specials;
    for (int seed = 1; seed <= 40; ++seed) {
        Deal(seed, 2);
        nlohmann::json table = Table();
        int marked = 0;
        for (const auto& column : table["columns"])
            for (const auto& card : column)
                if (card["special"]) {
                    ++marked;
                    EXPECT_FALSE(card["faceUp"]) << "seed " << seed;
                    EXPECT_EQ(card["image"], "Solitaire/Sprites/SpecialCard");
                    // Rank and suit are joined as text, so the set counts different cards and not
                    // deals.
                    specials.insert(card["rank"].dump() + "/" + card["suit"].dump());
                }
        for (const auto& card : table["stock"])
            EXPECT_FALSE(card["special"]) << "seed " << seed;
        EXPECT_EQ(marked, 1) << "seed " << seed;
        EXPECT_GE(table["rSpecial"].get<int>(), 0);
        // Face-down cards number 0 + 1 + ... + 6 = 21, so the index runs from 0 to 20.
        EXPECT_LT(table["rSpecial"].get<int>(), 21);
    }
    EXPECT_GT(specials.size(), 10u) << "the special card should change from deal to deal";
}

TEST_F(TableTest, Deal_SeedGivesTheSameDeckAndStockDrawsFromCard28)
{
    Deal(11);
    std::vector<std::pair<int, int>> deck;
    // The order is copied out as plain pairs, because the second Deal below must be compared with
    // the first one's values.
    for (Card* card : Controller().FirstList)
        deck.emplace_back(card->number, card->material);
    nlohmann::json table = Table();
    EXPECT_EQ(Ids(table["columns"][0])[0], deck[0]);
    // The deck fills the columns one after another: column 7 ends at index 27, and the stock
    // begins at 28.
    EXPECT_EQ(Ids(table["columns"][6])[6], deck[27]);
    EXPECT_EQ(Ids(table["stock"])[0], deck[28]);
    Deal(11);
    for (size_t i = 0; i < deck.size(); ++i)
        EXPECT_EQ(
            std::make_pair(Controller().FirstList[i]->number, Controller().FirstList[i]->material), deck[i]);
}

TEST_F(TableTest, Deal_PlayDuringTheDealAnimationIsSafeAndEveryCardComesToRest)
{
    Deal(12);
    // Restarting throws the same cards again, so the test can step into the middle of the
    // animation.
    Controller().f_RestartThisDeal();
    // 0.35 s into the deal the animation is throwing column 4, onto whose jack this ten is played.
    Frames(21);
    // The tap relies on this jack. If seed 12 came to deal other cards, the test would stop here
    // and not at a puzzling later check.
    ASSERT_EQ(Controller().horizontalN(4).back()->number, 11);
    Tap(10, 4);
    Frames(60);
    nlohmann::json table = Table();
    ASSERT_EQ(Ids(table["columns"][3]).back(), std::make_pair(10, 4));
    EXPECT_EQ(table["countMoves"], 1);
    for (const auto& column : Controller().horizontal)
        for (Card* card : column) {
            // Both the played ten and the cards that were in flight must end at their own
            // temp_Pos, within a thousandth of a unit.
            engine::Vec3 p = card->transform().Position();
            EXPECT_NEAR(p.x, card->temp_Pos.x, 1e-3) << card->number << " " << card->material;
            EXPECT_NEAR(p.y, card->temp_Pos.y, 1e-3) << card->number << " " << card->material;
        }
}
