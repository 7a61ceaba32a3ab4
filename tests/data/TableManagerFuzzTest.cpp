#include "support/JsonMutator.h"
#include "tests/data/DataTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using datatest::DataTest;

const char* const kTables[] = { "ThresholdData", "CollectList", "WheelRewardList", "PiecesList",
    "ShopGoodsBox", "ShopCardBox", "ShopThemeBox" };

std::string Shipped(const std::string& name)
{
    std::ifstream in(
        std::filesystem::path(LK_SOURCE_DIR) / "assets/Solitaire/Table" / (name + ".json"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class TableManagerFuzz : public DataTest { };

// Mutants of each shipped table, one table spoilt at a time among the other six: the tables load or
// are refused with a message naming the spoilt table, and nothing throws.
TEST_F(TableManagerFuzz, TableManager_MutatedTablesLoadOrAreRefusedNamingTheTable)
{
    for (const char* name : kTables)
        WriteTable(name, Shipped(name));
    int refused = 0;
    int loaded = 0;
    uint32_t seed = 20270102;
    for (const char* name : kTables) {
        const std::string original = Shipped(name);
        test::JsonMutator mutator(original, seed++);
        for (int i = 0; i < 400; ++i) {
            std::string text = mutator.Next();
            WriteTable(name, text);
            ResetServices();
            std::optional<std::string> error;
            ASSERT_NO_THROW(error = TableManager::Instance().Init())
                << name << " mutant " << i << ": " << text;
            if (!error) {
                ++loaded;
                continue;
            }
            ++refused;
            EXPECT_EQ(error->rfind("Data table \"" + std::string(name) + "\": ", 0), 0u)
                << name << " mutant " << i << ": " << text << "\n"
                << *error;
        }
        WriteTable(name, original);
    }
    // Both outcomes are exercised: a few mutants still make sound tables, most are refused.
    EXPECT_GT(loaded, 20);
    EXPECT_GT(refused, 1000);
}

} // namespace
