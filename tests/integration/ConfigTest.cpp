/*
 * Checks how app::Config treats numbers at the edges of their types. One test parses small JSON
 * texts in memory and reads them with Int; the others write a player's file, load it over the
 * repository's config/default.json, and look at the error text or the loaded tree.
 */
#include "app/Config.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using nlohmann::json;

TEST(Config_Int, ReadsWholeNumbersInRangeAndNeverWrapsTheOthers)
{
    struct Case {
        const char* text;
        int expected;
    };
    // The fallback is -7, so a wrapped 4294967297 (1) or 2147483648 (INT_MIN) would show.
    const Case cases[] = {
        { "2147483647", 2147483647 },
        { "-2147483648", -2147483647 - 1 },
        { "0", 0 },
        { "2147483648", -7 },
        { "-2147483649", -7 },
        { "4294967297", -7 },
        { "9223372036854775807", -7 },
        { "18446744073709551615", -7 },
        { "-9223372036854775808", -7 },
        { "1.5", -7 },
        { "\"5\"", -7 },
        { "true", -7 },
    };
    for (const Case& c : cases) {
        // The text goes in without added quotes, so each case keeps its own JSON type: 1.5 is a
        // fraction, while "5" brings its quotes and is a string.
        app::Config config
            = app::Config::FromJson(json::parse(std::string("{\"a\":{\"n\":") + c.text + "}}"));
        EXPECT_EQ(config.Int("a/n", -7), c.expected) << c.text;
    }
}

// The process id in the folder's name keeps test processes running side by side out of each
// other's files.
class ConfigLoad : public ::testing::Test {
protected:
    ConfigLoad()
        : folder(std::filesystem::temp_directory_path() / ("lk-config-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(folder);
    }
    ~ConfigLoad() override { std::filesystem::remove_all(folder); }

    std::optional<app::Config> Load(const std::string& text, std::string& error)
    {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(folder / "mine.json", std::ios::binary | std::ios::trunc) << text;
        return app::Config::Load(Defaults(), folder / "mine.json", error);
    }
    static std::filesystem::path Defaults()
    {
        return std::filesystem::path(LK_SOURCE_DIR) / "config/default.json";
    }

    std::filesystem::path folder;
};

TEST_F(ConfigLoad, ANumberNoDoubleCanHoldIsNamedByItsKey)
{
    struct Case {
        std::string text;
        // Holds the quotes the message prints; list places count from 0, so 1e999 in
        // [[],[0,[1e999]]] is [1][1][0].
        const char* key;
    };
    const Case cases[] = {
        { R"({"ads":{"video_s":1e999}})", "\"ads/video_s\"" },
        { R"({"ads":{"appKey":"1a2b3c4d5","video_s":-1e999}})", "\"ads/video_s\"" },
        { R"({"backend":{"urls":["http://127.0.0.1:7070",[1,2],{"x":3},1e999]}})", "\"backend/urls[3]\"" },
        { R"({"a":{"b":{"c":[[],[0,[1e999]]]}}})", "\"a/b/c[1][1][0]\"" },
        { R"({"first":1,"second":{},"third":1e999})", "\"third\"" },
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Load(c.text, error)) << c.text;
        // The number is expected as written in the file, minus sign included.
        EXPECT_EQ(error,
            "the configuration file '" + (folder / "mine.json").string() + "': " + c.key
                + " is a number too large to hold: '"
                + (c.text.find("-1e999") != std::string::npos ? "-" : "") + "1e999'")
            << c.text;
    }
}

TEST_F(ConfigLoad, TheLargestDoublesAndWholeNumbersStillLoad)
{
    std::string error;
    auto config = Load(
        R"({"extra":[1.7976931348623157e308,-1.7976931348623157e308,18446744073709551615,4.9e-324]})", error);
    // Stops here on a refusal, since the next line dereferences config.
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->Root()["extra"].size(), 4u);
}

} // namespace
