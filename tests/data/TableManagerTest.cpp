/*
 * Loads the game's data tables from files and checks what TableManager makes of them: running sums
 * for the draws, weights cleared by the player's balances, and messages for tables it refuses. The
 * fixture holds sound tables as JSON; a test changes them or the balances first, then writes the
 * files and calls Init. That order matters, because a successful Init reads the files and balances
 * once and later calls change nothing. A test that needs a second load has to reset the services
 * before it. The last test loads the tables in the assets folder instead.
 */
#include "data/SaveManager.h"
#include "tests/data/DataTestSupport.h"

#include <functional>

namespace {

using datatest::DataTest;
using nlohmann::json;

class TableManagerTest : public DataTest {
protected:
    // The loaded tables. The fixture's tables, without the underscore, are the JSON they are
    // written from, and a change there has no effect until it is written and loaded.
    TableManager& tables_() { return TableManager::Instance(); }

    // The weights in the order of the rows, so that the whole wheel can be compared at once.
    std::vector<int> WheelWeights()
    {
        std::vector<int> weights;
        for (const auto& segment : tables_().wheelRewardList)
            weights.push_back(segment.weight);
        return weights;
    }
};

TEST_F(TableManagerTest, TableManager_RegionsAreRunningSums)
{
    // Changed before InitTables, which writes and loads the tables.
    tables["PiecesList"][0]["weight"] = 0;
    InitTables();
    const CollectData& row = tables_().collectList[0];
    // A region is the sum of the weights up to and including its own. The weights 4, 3, 2 and 1
    // give 4, 7, 9 and 10.
    EXPECT_EQ(row.goldWeightRegion, 4);
    EXPECT_EQ(row.cashWeightRegion, 7);
    EXPECT_EQ(row.amazonWeightRegion, 9);
    EXPECT_EQ(row.keysWeightRegion, 10);
    // Wheel weights are 1..12.
    EXPECT_EQ(tables_().wheelRewardList[0].region, 1);
    // 1 + 2 + 3 + 4 = 10, and all twelve weights add up to 78.
    EXPECT_EQ(tables_().wheelRewardList[3].region, 10);
    EXPECT_EQ(tables_().wheelRewardList.back().region, 78);
    // A zero first weight gives region 0; the others then run on in steps of 2.
    EXPECT_EQ(tables_().piecesList[0].region, 0);
    EXPECT_EQ(tables_().piecesList[1].region, 2);
    EXPECT_EQ(tables_().piecesList.back().region, 24);
}

// One balance that has reached its threshold, and what must leave the draws because of it.
struct ThresholdCase {
    const char* name;
    std::function<void()> reachThreshold;
    // Points to the member of CollectData that must be 0, so that one loop can check a different
    // weight in each case.
    int CollectData::*weight;
    // The ids of the segments paying this kind, which must all lose their weight.
    std::vector<int> wheelIds;
    const char* prize; // the first prize row of this type is zeroed; none when empty
};

TEST_F(TableManagerTest, TableManager_BalanceAtItsThresholdLeavesEveryDraw)
{
    // The amounts are the thresholds themselves: reaching one is enough, it need not be passed.
    // The next test stays one below each of them.
    const ThresholdCase cases[] = {
        { "gold", [] { SaveManager::Gold(10000); }, &CollectData::goldWeight, { 1, 5 }, "gold" },
        { "cash", [] { SaveManager::Cash(5000); }, &CollectData::cashWeight, { 3, 7 }, "cash" },
        { "amazon", [] { SaveManager::GetAmazonTimes(50); }, &CollectData::amazonWeight, { 2, 6 }, "" },
        { "keys", [] { SaveManager::Keys(3); }, &CollectData::keysWeight, { 4, 8 }, "" },
    };
    for (const ThresholdCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetServices();
        for (const auto& [key, value] : store->Entries())
            store->DeleteKey(key);
        // The balance has to be set before the tables load, because the weights are cleared during
        // Init. The store was emptied first, so that the balance of the case before clears nothing
        // here.
        c.reachThreshold();
        InitTables();

        for (const CollectData& row : tables_().collectList)
            EXPECT_EQ(row.*(c.weight), 0);
        for (const auto& segment : tables_().wheelRewardList) {
            bool cleared = std::find(c.wheelIds.begin(), c.wheelIds.end(), segment.id) != c.wheelIds.end();
            // In the fixture's wheel each weight equals the segment's id, so the id is also the
            // expected weight. For gold, segments 1 and 5 are 0 and segment 2 keeps its 2.
            EXPECT_EQ(segment.weight, cleared ? 0 : segment.id) << "segment " << segment.id;
        }
        // Only the first row of the prize type is zeroed; a second "gold" row keeps its weight.
        bool seen = false;
        for (const auto& item : tables_().piecesList) {
            // Must be worked out before seen is updated, or no row would ever count as the first.
            // With an empty prize no row matches and each must keep its 2.
            bool first = !seen && item.type == c.prize;
            seen = seen || item.type == c.prize;
            EXPECT_EQ(item.weight, first ? 0 : 2) << item.type;
        }
    }
}

TEST_F(TableManagerTest, TableManager_BalancesBelowThresholdsKeepTheWeights)
{
    SaveManager::Gold(9999);
    SaveManager::Cash(4999);
    SaveManager::GetAmazonTimes(49);
    SaveManager::Keys(2);
    InitTables();
    const CollectData& row = tables_().collectList[0];
    EXPECT_EQ(std::vector<int>({ row.goldWeight, row.cashWeight, row.amazonWeight, row.keysWeight }),
        std::vector<int>({ 4, 3, 2, 1 }));
    EXPECT_EQ(WheelWeights(), std::vector<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }));
    EXPECT_EQ(tables_().GetPiecesMax("gold"), 30);
    // Prize names are matched by case, and an unknown name gives -1.
    EXPECT_EQ(tables_().GetPiecesMax("Gold"), -1);
}

TEST_F(TableManagerTest, TableManager_SecondInitChangesNothing)
{
    InitTables();
    // Both balances are now past their thresholds and the file on disk has changed, so a second
    // load would show in the weights.
    SaveManager::Gold(1000000);
    SaveManager::Keys(10);
    tables["CollectList"][0]["goldWeight"] = 40;
    WriteTables();
    // Init returns an error or nothing, so false here means success.
    EXPECT_FALSE(tables_().Init());
    // 40 would mean that the file was read again, 0 that the gold balance was applied again.
    EXPECT_EQ(tables_().collectList[0].goldWeight, 4);
    EXPECT_EQ(tables_().collectList[0].keysWeight, 1);
    EXPECT_EQ(tables_().wheelRewardList[0].weight, 1);
}

// A case spoils its table in one of three ways: spoil edits a copy of the sound rows, text
// replaces the whole file, and with neither the file is removed.
struct BadTable {
    const char* what;
    const char* table;
    std::function<void(json&)> spoil; // empty: the file holds `text` instead
    const char* text;
    // Searched for within the message, so it may be just a part of it.
    const char* expected;
};

TEST_F(TableManagerTest, TableManager_BadTablesStopStartUpWithAClearMessage)
{
    // A row holding a list nested this deep once overflowed the stack while the row was copied.
    const std::string deepRow = "[{\"rate\":" + std::string(100000, '[') + std::string(100000, ']') + "}]";
    // A whole number of 401 digits, far past the largest double of about 1.8e308. This and the
    // deep row are named variables because the cases keep bare pointers into them, which must stay
    // valid through the loop.
    const std::string hugeThreshold = "[{\"threshold\":-1" + std::string(400, '0') + "}]";
    // Rows are counted from 1 in the messages and from 0 in the edits, so t[1] is reported as row
    // 2. In the first case the opening text takes 9 bytes and two levels. 62 more brackets reach
    // level 64, and the 63rd, at byte 9 + 63 = 72, is one too many.
    const BadTable cases[] = {
        { "nested too deep", "WheelRewardList", nullptr, deepRow.c_str(),
            "Data table \"WheelRewardList\": is not valid JSON (at byte 72): nested deeper than 64 levels" },
        { "missing", "PiecesList", nullptr, nullptr, "Data table \"PiecesList\": is missing or empty" },
        { "empty file", "ShopGoodsBox", nullptr, "", "Data table \"ShopGoodsBox\": is missing or empty" },
        { "not JSON", "CollectList", nullptr, "[{\"threshold\": 5,]",
            "Data table \"CollectList\": is not valid JSON (at byte" },
        { "object for array", "WheelRewardList", nullptr, "{}",
            "Data table \"WheelRewardList\": must be a JSON array" },
        { "no rows", "CollectList", nullptr, "[]", "Data table \"CollectList\": has no rows" },
        { "text for number", "CollectList", [](json& t) { t[1]["goldWeight"] = "4"; }, nullptr,
            "Data table \"CollectList\": row 2: \"goldWeight\" must be a whole number" },
        { "fraction", "PiecesList", [](json& t) { t[0]["weight"] = 1.5; }, nullptr,
            "row 1: \"weight\" must be a whole number" },
        { "negative", "WheelRewardList", [](json& t) { t[2]["weight"] = -1; }, nullptr,
            "row 3: \"weight\" is -1, it must be from 0" },
        { "misspelt member", "WheelRewardList", [](json& t) { t[0]["wieght"] = 3; }, nullptr,
            "row 1: unknown member \"wieght\"" },
        { "threshold object", "ThresholdData", nullptr, "[1]",
            "Data table \"ThresholdData\": must be one JSON object" },
        { "zero threshold", "ThresholdData", [](json& t) { t.erase("cash"); }, nullptr,
            "\"cash\" must be above 0" },
        { "rows not ascending", "CollectList", [](json& t) { t.insert(t.begin(), t[1]); }, nullptr,
            "row 2: \"threshold\" must be greater than the row before" },
        { "last row short", "CollectList", [](json& t) { t[1]["threshold"] = 99999; }, nullptr,
            "row 2: the last row's \"threshold\" must be 2147483647" },
        { "nothing to draw", "CollectList",
            [](json& t) {
                // Leaves just the keys weight of 1, so the sum is 1 and not 0: the limit is 2.
                for (const char* w : { "goldWeight", "cashWeight", "amazonWeight" })
                    t[0][w] = 0;
            },
            nullptr, "row 1: the four weights must add up to at least 2" },
        { "gold of nothing", "CollectList", [](json& t) { t[0]["goldRewardMin"] = 0; }, nullptr,
            "row 1: a gold reward needs \"goldRewardMin\" above 0" },
        { "too few segments", "WheelRewardList", [](json& t) { t.erase(t.size() - 1); }, nullptr,
            "has 11 segments, the wheel needs at least 12" },
        { "id of another kind", "WheelRewardList", [](json& t) { t[0]["id"] = 3; }, nullptr,
            "row 1: \"id\" 3 does not fit type \"gold\"" },
        { "unknown segment type", "WheelRewardList", [](json& t) { t[8]["type"] = "diamond"; }, nullptr,
            "row 9: \"type\" is \"diamond\"" },
        { "type in capitals", "WheelRewardList", [](json& t) { t[0]["type"] = "Gold"; }, nullptr,
            "row 1: \"type\" is \"Gold\", it must be gold, amazon, cash, keys or empty" },
        { "no type", "WheelRewardList", [](json& t) { t[3].erase("type"); }, nullptr,
            "row 4: \"type\" is \"\", it must be" },
        { "type as a number", "WheelRewardList", [](json& t) { t[3]["type"] = 4; }, nullptr,
            "row 4: \"type\" must be a text" },
        { "kind written in", "WheelRewardList", [](json& t) { t[3]["kind"] = "keys"; }, nullptr,
            "row 4: unknown member \"kind\"" },
        { "payout past 32 bits", "WheelRewardList", [](json& t) { t[0]["reward"] = 214748365; }, nullptr,
            "row 1: \"reward\" 214748365 is too large" },
        { "paying nothing", "WheelRewardList", [](json& t) { t[2]["reward"] = 0; }, nullptr,
            "row 3: a \"cash\" segment must pay a \"reward\" above 0" },
        { "four multipliers", "WheelRewardList",
            [](json& t) {
                t[4]["rate"] = { 1, 1, 1, 1 };
            },
            nullptr, "row 5: \"rate\" must hold 5 multiplier weights" },
        { "no multiplier", "WheelRewardList",
            [](json& t) {
                // The count of five is right here, so that the check on the sum is reached.
                t[4]["rate"] = { 0, 0, 0, 0, 0 };
            },
            nullptr, "row 5: the \"rate\" weights must not all be 0" },
        { "wheel of zeros", "WheelRewardList",
            [](json& t) {
                // Each single weight of 0 is allowed; it is their sum that is refused.
                for (auto& segment : t)
                    segment["weight"] = 0;
            },
            nullptr, "the segment weights must add up to between 1" },
        { "unknown prize", "PiecesList", [](json& t) { t[0]["type"] = "Sonytv"; }, nullptr,
            "row 1: \"type\" \"Sonytv\" is not a prize type" },
        { "prize without a row", "PiecesList", [](json& t) { t.erase(9); }, nullptr,
            "has no row for prize type \"rouge\"" },
        { "no max", "PiecesList", [](json& t) { t[3].erase("max"); }, nullptr,
            "row 4: \"max\" must be above 0" },
        { "first of nothing", "PiecesList", [](json& t) { t[3]["first"] = 0; }, nullptr,
            "row 4: \"first\" must be above 0, or -1" },
        { "first row not owned", "ShopCardBox", [](json& t) { t[0]["goods"] = "7"; }, nullptr,
            "Data table \"ShopCardBox\": row 1: the first row's \"goods\" must be \"1\"" },
        { "four themes", "ShopThemeBox", [](json& t) { t.push_back(t[2]); }, nullptr,
            "Data table \"ShopThemeBox\": has 4 rows, the art has exactly 3" },
        { "same look twice", "ShopCardBox", [](json& t) { t[2]["goods"] = "2"; }, nullptr,
            "row 3: \"goods\" must be a non-empty identifier used by no other row" },
        { "unknown goods", "ShopGoodsBox", [](json& t) { t[0]["goods"] = "hint"; }, nullptr,
            "row 1: \"goods\" is \"hint\", it must be pointHint, undo or gold" },
        { "goods for a video", "ShopGoodsBox", [](json& t) { t[1]["priceType"] = 2; }, nullptr,
            "row 2: \"priceType\" must be 1 (gold), 3 (tokens) or 4 (cash)" },
        { "no picture", "ShopThemeBox", [](json& t) { t[1].erase("smallImage"); }, nullptr,
            "row 2: \"image\" and \"smallImage\" must name pictures" },
        { "a number past a double", "ShopThemeBox", nullptr, "[{\"id\":1e999}]",
            "Data table \"ShopThemeBox\": is not valid JSON: number overflow parsing '1e999'" },
        { "a whole number past a double", "CollectList", nullptr, hugeThreshold.c_str(),
            "Data table \"CollectList\": is not valid JSON: number overflow parsing '-1000" },
    };
    for (const BadTable& c : cases) {
        SCOPED_TRACE(c.what);
        ResetServices();
        // Writes all the sound tables again, which also brings back a file that the case before
        // spoilt or removed. Just one table is then at fault.
        WriteTables();
        auto file = assets / "Solitaire" / "Table" / (std::string(c.table) + ".json");
        if (c.spoil) {
            // Edits a copy, so that the fixture's rows stay sound for the later cases.
            json spoilt = tables[c.table];
            c.spoil(spoilt);
            WriteTable(c.table, spoilt.dump());
        } else if (c.text) {
            // An empty text is not a null pointer: the empty file case comes here and writes a
            // file of no bytes.
            WriteTable(c.table, c.text);
        } else {
            std::filesystem::remove(file);
        }

        auto error = TableManager::Instance().Init();
        // An assertion, because the next line reads the message and there would be none after a
        // load that succeeded.
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
        // Nothing half-loaded is left to draw from, and asking again gives the same answer.
        EXPECT_TRUE(TableManager::Instance().collectList.empty());
        EXPECT_TRUE(TableManager::Instance().piecesList.empty());
        EXPECT_EQ(TableManager::Instance().Init(), error);
    }
}

TEST_F(TableManagerTest, TableManager_WheelSegmentsCarryTheKindTheirTypeNames)
{
    InitTables();
    const auto& wheel = tables_().wheelRewardList;
    // An assertion, because the loop uses the same index for the twelve expected kinds.
    ASSERT_EQ(wheel.size(), 12u);
    const PrizeKind expected[] = { PrizeKind::Gold, PrizeKind::Amazon, PrizeKind::Cash, PrizeKind::Keys,
        PrizeKind::Gold, PrizeKind::Amazon, PrizeKind::Cash, PrizeKind::Keys, PrizeKind::Empty,
        PrizeKind::Empty, PrizeKind::Empty, PrizeKind::Empty };
    for (size_t i = 0; i < wheel.size(); ++i) {
        EXPECT_EQ(wheel[i].kind, expected[i]) << "segment " << i;
        // The kind is worked out from the type text, so turning it back into a name must give the
        // same text, also for the empty kind.
        EXPECT_EQ(wheel[i].type, Prize::NameOf(expected[i])) << "the table's text is kept";
    }
    // The largest reward whose best payout, times 5 and doubled, still fits the wallet's count.
    tables["WheelRewardList"][0]["reward"] = 214748364;
    // Init has already succeeded above and would not read the changed file without a reset.
    // 214748364 * 10 = 2147483640 still fits into 2147483647, while one more gives 2147483650, the
    // reward refused in the test before.
    ResetServices();
    WriteTables();
    EXPECT_FALSE(TableManager::Instance().Init());
}

TEST_F(TableManagerTest, TableManager_ShippedTablesPassTheChecks)
{
    // Three steps up from this source file lead through tests/data and tests to the project
    // folder, so the source tree has to be there when the test runs.
    auto source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
    // Turns the lookup from the fixture's own folder to the real assets, so it has to come before
    // Init.
    engine::Resources::SetRoot(source);
    auto error = TableManager::Instance().Init();
    // The message is read just when the check fails, and then there is an error to read.
    EXPECT_FALSE(error) << *error;
    // The first row of these two shops must be goods "1", the rule that the first row not owned
    // case breaks.
    EXPECT_EQ(TableManager::Instance().shopCardBox[0].goods, "1");
    EXPECT_EQ(TableManager::Instance().shopThemeBox[0].goods, "1");
}

} // namespace
