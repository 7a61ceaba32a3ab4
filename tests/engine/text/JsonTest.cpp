/*
 * Checks how engine::Json writes records as compact text, reads them back and words its errors.
 * Three small records, one nested in another and one held in a list, serve as the subject, and
 * LK_JSON_RECORD makes each known to Json. Reading gives a result that is tested for success
 * before its value or its Error() is used. The failure tests run tables of bad texts and look for
 * parts of the message, not the whole wording.
 */
#include "engine/text/Json.h"

#include <gtest/gtest.h>

using engine::Json;

namespace game {

struct StepReport {
    int stepTime = 0;
    int stepNumber = 0;
    int stepScore = 0;
};
// The names listed here are the keys that appear in the expected texts, so renaming a member
// changes the JSON.
LK_JSON_RECORD(StepReport, stepTime, stepNumber, stepScore)

struct Prize {
    // A default that is not empty lets the missing-member test tell a kept default from a cleared
    // string.
    std::string kind = "coins";
    // 64 bits wide, so the round trip can carry INT64_MAX, which a double could not hold exactly.
    int64_t amount = 5;
    bool doubled = false;
};
LK_JSON_RECORD(Prize, kind, amount, doubled)

struct DailyRecord {
    std::string day;
    Prize prize;
    std::vector<StepReport> steps;
};
LK_JSON_RECORD(DailyRecord, day, prize, steps)

} // namespace game

namespace {

using game::DailyRecord;
using game::Prize;
using game::StepReport;

TEST(JsonTest, ToCompact_WritesMembersInDeclarationOrder)
{
    EXPECT_EQ(Json::ToCompact(StepReport {}), R"({"stepTime":0,"stepNumber":0,"stepScore":0})");
    EXPECT_EQ(
        Json::ToCompact(StepReport { 12, 3, -40 }), R"({"stepTime":12,"stepNumber":3,"stepScore":-40})");
    EXPECT_EQ(Json::ToCompact(std::vector<StepReport> { { 1, 2, 3 }, { 4, 5, 6 } }),
        R"([{"stepTime":1,"stepNumber":2,"stepScore":3},{"stepTime":4,"stepNumber":5,"stepScore":6}])");
    // The innermost {} is one StepReport with its defaults, so the list is written with one
    // element of zeros rather than as empty.
    EXPECT_EQ(Json::ToCompact(DailyRecord { "2026-12-29", { "gems", 2, true }, { {} } }),
        R"({"day":"2026-12-29","prize":{"kind":"gems","amount":2,"doubled":true},)"
        R"("steps":[{"stepTime":0,"stepNumber":0,"stepScore":0}]})");
}

TEST(JsonTest, FromText_ReadsBackWhatToCompactWrote)
{
    // Picks values that are easily damaged on the way: quotes that need escaping, a three-byte
    // UTF-8 character and the largest int64_t.
    DailyRecord record { "day \"7\" \xE2\x99\xA0", { "gems", INT64_MAX, true },
        { { 1, 2, 3 }, { 4, 5, 6 } } };
    auto text = Json::ToCompact(record);
    auto read = Json::FromText<DailyRecord>(text, "daily");
    ASSERT_TRUE(read) << read.Error();
    // Comparing the two texts covers every listed member without needing operator== on the
    // records.
    EXPECT_EQ(Json::ToCompact(*read), text);

    // Each element names just one member, and a list can be the root as well as a record.
    auto steps = Json::FromText<std::vector<StepReport>>(R"([{"stepTime":9},{"stepScore":2}])", "steps");
    ASSERT_TRUE(steps) << steps.Error();
    ASSERT_EQ(steps->size(), 2u);
    EXPECT_EQ((*steps)[0].stepTime, 9);
    EXPECT_EQ((*steps)[1].stepScore, 2);
}

TEST(JsonTest, FromText_KeepsDefaultsForMissingAndUnknownMembers)
{
    // "doubled" and "kind" are missing and "extra" is unknown; the unknown member is skipped even
    // though its value is a list.
    auto prize = Json::FromText<Prize>(R"({"amount": 40, "extra": [1, 2]})", "prize");
    ASSERT_TRUE(prize) << prize.Error();
    EXPECT_EQ(prize->kind, "coins");
    EXPECT_EQ(prize->amount, 40);
    EXPECT_FALSE(prize->doubled);
}

TEST(JsonTest, Parse_MalformedTextNamesTheSourceAndPosition)
{
    struct Case {
        const char* text;
        const char* where;
    };
    // Columns count from 1 and point at where reading failed. In the second text the brace after
    // the comma is character 9; "tru" fails at the line break after it, column 11; "[1, 2" has
    // five characters, so its end is column 6. In the trailing text the word starts at column 10,
    // but "tr" still fits the literal true, so the failure falls on the "a" at column 12.
    const Case cases[] = {
        { "", "line 1, column 1" },
        { "{\"a\": 1,}", "line 1, column 9" },
        { "{\n  \"a\": 1,\n  \"b\": tru\n}", "line 3, column 11" },
        { "[1, 2", "line 1, column 6" },
        { "{\"a\": \"unterminated}", "line 1" },
        { "{\"a\": 1} trailing", "line 1, column 12" },
        { "\"bad \xFF byte\"", "line 1" },
    };
    for (const auto& c : cases) {
        auto parsed = Json::Parse(c.text, "Solitaire/Table/Rewards.json");
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_NE(parsed.Error().find("Solitaire/Table/Rewards.json"), std::string::npos) << parsed.Error();
        EXPECT_NE(parsed.Error().find(c.where), std::string::npos) << parsed.Error();
        EXPECT_NE(parsed.Error().find("byte"), std::string::npos) << parsed.Error();
    }
}

TEST(JsonTest, FromText_WrongTypesNameTheMember)
{
    struct Case {
        const char* text;
        const char* member;
    };
    // Values are not converted to fit: 2.5 is not cut to 2, true is not read as 1, nor 1 as true.
    // 3000000000 is above 2147483647, the largest 32-bit int, and an explicit null is an error,
    // unlike a missing member. List elements add no index to the path, hence 'steps.stepTime'. The
    // last text fails at the root, where there is no member to name.
    const Case cases[] = {
        { R"({"day": 5})", "member 'day'" },
        { R"({"prize": {"amount": "five"}})", "member 'prize.amount'" },
        { R"({"prize": {"amount": 2.5}})", "member 'prize.amount'" },
        { R"({"prize": {"amount": true}})", "member 'prize.amount'" },
        { R"({"prize": {"doubled": 1}})", "member 'prize.doubled'" },
        { R"({"prize": []})", "member 'prize'" },
        { R"({"steps": {"stepTime": 1}})", "member 'steps'" },
        { R"({"steps": [{"stepTime": 3000000000}]})", "member 'steps.stepTime'" },
        { R"({"steps": [{"stepTime": null}]})", "member 'steps.stepTime'" },
        { R"([1, 2])", "expected an object" },
    };
    for (const auto& c : cases) {
        auto read = Json::FromText<DailyRecord>(c.text, "daily.json");
        ASSERT_FALSE(read) << c.text;
        EXPECT_NE(read.Error().find("daily.json"), std::string::npos) << read.Error();
        EXPECT_NE(read.Error().find(c.member), std::string::npos) << read.Error();
        // The JSON library's own exception prefix must not leak into the message.
        EXPECT_EQ(read.Error().find("[json.exception"), std::string::npos) << read.Error();
    }
}

// Repeats open, puts inner in the middle and closes as many times: Nested(2, "[", "", "]") gives
// "[[]]".
std::string Nested(int depth, std::string_view open, std::string_view inner, std::string_view close)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(JsonTest, Parse_RefusesDeepNestingAndWhatHidesBehindANul)
{
    struct Case {
        const char* what;
        std::string text;
        const char* expected;
    };
    // With a limit of 64, the 65th bracket is the first one refused, hence "byte 65". The NUL text
    // is given its length, 7 + 1 + 7 = 15, because a std::string built from the bare literal would
    // end at the NUL and lose the garbage.
    const Case cases[] = {
        { "deep lists", Nested(100000, "[", "", "]"), "nested deeper than 64 levels" },
        { "deep objects", Nested(100000, "{\"a\":", "1", "}"), "nested deeper than 64 levels" },
        { "one level too deep", Nested(Json::kMaxDepth + 1, "[", "", "]"), "byte 65" },
        { "garbage after a NUL", std::string("{\"a\":1}\0garbage", 15),
            "line 1, column 8 (byte 8): a NUL byte" },
    };
    for (const auto& c : cases) {
        auto parsed = Json::Parse(c.text, "Solitaire/Table/Rewards.json");
        ASSERT_FALSE(parsed) << c.what;
        EXPECT_NE(parsed.Error().find("Solitaire/Table/Rewards.json"), std::string::npos) << parsed.Error();
        EXPECT_NE(parsed.Error().find(c.expected), std::string::npos) << parsed.Error();
    }
    // Brackets inside texts are not nesting, and the deepest allowed text still reads.
    EXPECT_TRUE(Json::Parse("[\"" + std::string(200, '[') + "\\\"{\"]", "quoted"));
    EXPECT_TRUE(Json::Parse(Nested(Json::kMaxDepth, "[", "", "]"), "deepest"));
}

TEST(JsonTest, ToCompact_InvalidUtf8DoesNotThrow)
{
    Prize prize { "bad \xFF byte", 1, false };
    // The one bad byte comes out as EF BF BD, the UTF-8 form of the replacement character U+FFFD,
    // and the text around it is unchanged.
    EXPECT_EQ(Json::ToCompact(prize), "{\"kind\":\"bad \xEF\xBF\xBD byte\",\"amount\":1,\"doubled\":false}");
}

} // namespace
