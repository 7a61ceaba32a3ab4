#include "app/Config.h"
#include "support/JsonMutator.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The settings the game reads, each with every reader, so a loaded value of any kind is read safely.
void ReadEverySetting(const app::Config& config)
{
    for (const char* path : { "app/identifier", "app/version", "backend/urls", "ads/appKey", "ads/rewarded",
             "ads/interstitial", "ads/video_s", "feedback/address", "storePage/host", "packB" }) {
        (void)config.Text(path);
        (void)config.Int(path);
        (void)config.Bool(path);
        (void)config.TextList(path);
    }
}

} // namespace

// Mutants of the shipped configuration, as the player's file and as the default one: each loads or
// is refused with one line naming the file, and none throws.
TEST(ConfigFuzz, MutatedFilesLoadOrAreRefusedNamingTheFile)
{
    TestFolder folder("config-fuzz");
    const auto defaults = std::filesystem::path(LK_SOURCE_DIR) / "config/default.json";
    const auto mutant = folder / "mutant.json";
    test::JsonMutator mutator(ReadFile(defaults), 20270102);
    int loaded = 0;
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = mutator.Next();
        std::ofstream(mutant, std::ios::binary | std::ios::trunc) << text;
        const std::pair<std::filesystem::path, std::optional<std::filesystem::path>> runs[]
            = { { defaults, mutant }, { mutant, std::nullopt } };
        for (const auto& [base, over] : runs) {
            std::string error;
            std::optional<app::Config> config;
            ASSERT_NO_THROW(config = app::Config::Load(base, over, error)) << "mutant " << i << ": " << text;
            if (config) {
                ++loaded;
                ASSERT_NO_THROW(ReadEverySetting(*config)) << "mutant " << i << ": " << text;
                continue;
            }
            ++refused;
            EXPECT_NE(error.find("'" + mutant.string() + "'"), std::string::npos)
                << "mutant " << i << ": " << text << "\n"
                << error;
            EXPECT_EQ(error.find_first_of("\r\n"), std::string::npos)
                << "mutant " << i << ": " << text << "\n"
                << error;
        }
    }
    // Both outcomes are exercised, so the generator neither breaks every file nor none.
    EXPECT_GT(loaded, 200);
    EXPECT_GT(refused, 300);
}
