/*
 * Checks engine::Regex from compiling a pattern to searching, listing and replacing matches. Most
 * tests build their pattern through MustCompile and then look at the text, positions and groups of
 * what was found. Text is taken as UTF-8: a pattern steps over whole characters, while positions
 * are byte offsets.
 */
#include "engine/text/Regex.h"

#include <gtest/gtest.h>

using engine::Regex;

namespace {

// Reports a failed compile but lets the test go on, since a fatal ASSERT cannot be used in a
// function that returns a value. The fallback "(?!)" is an empty negative lookahead, which matches
// nowhere.
Regex MustCompile(std::string_view pattern)
{
    auto regex = Regex::Compile(pattern);
    EXPECT_TRUE(regex) << regex.Error();
    return regex ? *regex : *Regex::Compile("(?!)");
}

TEST(RegexTest, Replace_RewritesGradientMarkup)
{
    auto gradient
        = MustCompile("<gradient=(?<from>#[0-9A-Fa-f]{6}),(?<to>#[0-9A-Fa-f]{6})>(?<text>.*?)</gradient>");
    std::string text = "Win <gradient=#FF0000,#00ff00>500 coins</gradient> and <gradient=#000000,#FFFFFF>a "
                       "gem</gradient>!";
    // The callback's result replaces the whole match, tags included, while the text between
    // matches is kept.
    auto result = gradient.Replace(text, [](const engine::RegexMatch& match) {
        return "[" + match.Group("text").text + " " + match.Group("from").text + "->" + match.Group("to").text
            + "]";
    });
    EXPECT_EQ(result, "Win [500 coins #FF0000->#00ff00] and [a gem #000000->#FFFFFF]!");

    auto multiline = gradient.Replace(
        "<gradient=#FF0000,#00FF00>two\nlines</gradient>", [](const auto&) { return std::string("X"); });
    EXPECT_EQ(multiline, "<gradient=#FF0000,#00FF00>two\nlines</gradient>") << "'.' stops at a line break";
}

TEST(RegexTest, Match_ReportsPositionsAndGroups)
{
    auto regex = MustCompile("(?<name>[a-z]+)=(\\d+)?(?<unit>px)?");
    // Starting at 8 skips "width=", which would match at 2. Positions still count from the start
    // of the text: "height" is at 10, "=" at 16, "40" at 17 and "px" at 19.
    auto match = regex.Match("  width=  height=40px", 8);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Position(), 10u);
    EXPECT_EQ(match->Length(), 11u);
    EXPECT_EQ(match->Text(), "height=40px");
    // The whole match counts as group 0, followed by the three groups, where named and unnamed
    // ones share one numbering.
    EXPECT_EQ(match->GroupCount(), 4u);
    EXPECT_EQ(match->Group(1).text, "height");
    EXPECT_EQ(match->Group(1).position, 10u);
    EXPECT_EQ(match->Group("name").text, "height");
    EXPECT_EQ(match->Group(2).text, "40");
    EXPECT_EQ(match->Group("unit").position, 19u);

    auto first = regex.Match("width=");
    ASSERT_TRUE(first);
    // A group that took no part, an unknown name and a number out of range all give an unmatched
    // group rather than an error.
    EXPECT_FALSE(first->Group(2).matched);
    EXPECT_FALSE(first->Group("unit").matched);
    EXPECT_FALSE(first->Group("nope").matched);
    EXPECT_FALSE(first->Group(99).matched);
    EXPECT_FALSE(regex.Match("width=", 7)) << "a start past the end finds nothing";
    EXPECT_FALSE(regex.Match("12345"));
}

TEST(RegexTest, LazyQuantifier_TakesTheShortestMatch)
{
    auto lazy = MustCompile("<b>(.*?)</b>");
    auto greedy = MustCompile("<b>(.*)</b>");
    std::string text = "<b>one</b> <b>two</b>";
    EXPECT_EQ(lazy.Match(text)->Group(1).text, "one");
    EXPECT_EQ(greedy.Match(text)->Group(1).text, "one</b> <b>two");
}

TEST(RegexTest, MatchAll_FindsEveryMatchIncludingEmptyOnes)
{
    auto digits = MustCompile("\\d+");
    std::vector<std::string> found;
    for (const auto& match : digits.MatchAll("a1 b22 c333"))
        found.push_back(match.Text());
    EXPECT_EQ(found, (std::vector<std::string> { "1", "22", "333" }));

    // An empty match must not stall the search, nor hide a longer match at the same place.
    auto optional = MustCompile("x*");
    std::vector<std::pair<size_t, std::string>> spans;
    // "x" is taken at 0. At 1 the "a" allows just an empty match, so the search moves on to "x" at
    // 2 and ends with an empty match at 3, the end of the text.
    for (const auto& match : optional.MatchAll("xax"))
        spans.emplace_back(match.Position(), match.Text());
    EXPECT_EQ(spans,
        (std::vector<std::pair<size_t, std::string>> { { 0, "x" }, { 1, "" }, { 2, "x" }, { 3, "" } }));

    EXPECT_EQ(MustCompile("").Replace("\xC3\xA9t\xC3\xA9", [](const auto&) { return std::string("|"); }),
        "|\xC3\xA9|t|\xC3\xA9|")
        << "empty matches fall between characters, never inside one";
}

TEST(RegexTest, Utf8_CountsCharactersNotBytes)
{
    auto regex = MustCompile("^(.)(.)$");
    auto match = regex.Match("\xE2\x99\xA5\xC3\xA9");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Group(1).text, "\xE2\x99\xA5");
    // The heart takes three bytes, so the second character starts at byte 3, not at 1.
    EXPECT_EQ(match->Group(2).position, 3u);

    auto invalid = MustCompile("ok");
    auto found = invalid.Match("\xFF\xFE ok \xC3");
    ASSERT_TRUE(found) << "stray bytes do not stop the search";
    EXPECT_EQ(found->Position(), 3u);
}

TEST(RegexTest, Compile_InvalidPatternGivesAnError)
{
    // In order: an open group, an open class, a range with its bounds reversed, a group name used
    // twice, a quantifier with nothing to repeat, a lone backslash and a pattern that is not valid
    // UTF-8.
    const char* patterns[]
        = { "(unclosed", "[a-", "a{2,1}", "(?<dup>a)(?<dup>b)", "*", "\\", "bad \xFF utf8" };
    for (const char* pattern : patterns) {
        auto regex = Regex::Compile(pattern);
        ASSERT_FALSE(regex) << pattern;
        EXPECT_NE(regex.Error().find(pattern), std::string::npos) << regex.Error();
        EXPECT_NE(regex.Error().find("offset"), std::string::npos) << regex.Error();
    }
}

TEST(RegexTest, Match_RunawayBacktrackingGivesNoMatchInsteadOfHanging)
{
    // The nested repeats can split 40 letters in 2^39 ways, and the final "b" makes each of them
    // fail. The search has to give up early, and the caller sees that as an ordinary "no match".
    auto regex = MustCompile("^(a+)+$");
    EXPECT_FALSE(regex.Match(std::string(40, 'a') + "b"));
}

} // namespace
