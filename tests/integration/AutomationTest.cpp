/*
 * Checks the JSON command protocol of a headless game: what each op answers, what it refuses and
 * what the state snapshot then shows. Each test builds its own GameSession and sends json through
 * Send, or text through Raw where the exact characters matter; one test passes a whole script to
 * the host's RunScript. Time stands still until a command advances frames, so the tests can assert
 * exact frame numbers. Refused commands must leave the frame count and the store as they were,
 * which several tests confirm with a snapshot at the end.
 */
#include "GameSession.h"
#include "engine/core/Engine.h"
#include "engine/input/Keyboard.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

using nlohmann::json;
using namespace std::string_literals;

TEST(Automation, StateSnapshotHasEveryPartAndFollowsTheLoad)
{
    GameSession game;
    json state = game.State();
    ASSERT_TRUE(state["ok"]);
    for (const char* key : { "frame", "time", "realtime", "scene", "table", "clock", "economy", "panels",
             "tip", "menu", "store", "ads", "openedUrls" })
        EXPECT_TRUE(state.contains(key)) << key;
    EXPECT_EQ(state["frame"], 0) << "nothing runs until a command advances frames";
    EXPECT_EQ(state["scene"], "Loading");

    EXPECT_TRUE(game.Send({ { "op", "frames" }, { "n", 30 } })["ok"]);
    EXPECT_EQ(game.State()["frame"], 30);
    // Frames have a fixed length of a sixtieth of a second, so 30 of them make exactly half a
    // second whatever the machine's speed.
    EXPECT_DOUBLE_EQ(game.State()["realtime"].get<double>(), 0.5);
    game.ReachGameScene();
    EXPECT_EQ(game.State()["scene"], "Game");
}

TEST(Automation, BadLinesAreAnsweredAndTheGameGoesOn)
{
    GameSession game;
    // errorPart is only a piece of the expected message, so the wording around it is free to
    // change.
    struct Case {
        std::string line;
        std::string errorPart;
    };
    // The last two lines need the s suffix: it keeps the literal's full length, where a conversion
    // from a plain literal would stop at the NUL and send only its first part.
    const Case cases[] = {
        { "not json", "malformed" },
        { "[1,2]", "object" },
        { R"({"n":3})", "op" },
        { R"({"op":"fly"})", "unknown op" },
        { R"({"op":"frames"})", "'n'" },
        { R"({"op":"frames","n":"ten"})", "'n'" },
        { R"({"op":"frames","n":-1})", "'n'" },
        { R"({"op":"wait","s":-2})", "'s'" },
        { R"({"op":"touch","phase":"tap","x":1,"y":2})", "phase" },
        { R"({"op":"touch","phase":"down","x":1})", "'y'" },
        { R"({"op":"press","button":"NoSuchButton"})", "NoSuchButton" },
        { R"({"op":"clock","local":"2026-02-30T00:00:00"})", "local" },
        { R"({"op":"set_store","key":"SO_Gold"})", "'int' or 'text'" },
        { R"({"op":"focus","value":1})", "true or false" },
        { "", "an empty line is not a command" },
        { " \t\r", "an empty line is not a command" },
        { "{\"op\":\"state\"}\0{\"op\":\"quit\"}"s, "NUL byte" },
        { "{\"op\":\"set_store\",\"key\":\"a\0b\",\"int\":1}"s, "NUL byte" },
    };
    // One session takes all the lines in turn, so each answer also shows that the game survived
    // the line before.
    for (const Case& c : cases) {
        json reply = game.Raw(c.line);
        EXPECT_FALSE(reply["ok"]) << c.line;
        EXPECT_NE(reply["error"].get<std::string>().find(c.errorPart), std::string::npos)
            << c.line << " -> " << reply["error"];
    }
    EXPECT_TRUE(game.Send({ { "op", "frames" }, { "n", 2 } })["ok"]);
    // Exactly the two frames just asked for, so none of the refused lines advanced the game.
    EXPECT_EQ(game.State()["frame"], 2);
}

TEST(Automation, EveryOpAnswers)
{
    GameSession game;
    auto shot = game.DataDir() / "shot.png";
    // The order matters in places: the touch goes down, moves and comes up, and quit stands last.
    const json commands[] = {
        { { "op", "frames" }, { "n", 1 } },
        { { "op", "wait" }, { "s", 0.1 } },
        { { "op", "state" } },
        { { "op", "touch" }, { "phase", "down" }, { "x", 540 }, { "y", 960 } },
        { { "op", "touch" }, { "phase", "move" }, { "x", 541 }, { "y", 961 } },
        { { "op", "touch" }, { "phase", "up" }, { "x", 541 }, { "y", 961 } },
        { { "op", "tap_card" }, { "rank", 1 }, { "suit", 1 } },
        { { "op", "drag_card" }, { "rank", 1 }, { "suit", 1 }, { "to", { { "column", 1 } } } },
        { { "op", "press" }, { "button", "btn_Undo" } },
        { { "op", "ads" }, { "rewarded", "skip" } },
        { { "op", "offerwall_credit" }, { "credits", 5 } },
        { { "op", "set_store" }, { "key", "SO_Gold" }, { "int", 1234 } },
        { { "op", "set_store" }, { "key", "Note" }, { "text", "hello" } },
        { { "op", "clock" }, { "local", "2026-05-01T12:00:00" } },
        { { "op", "seed" }, { "n", 7 } },
        { { "op", "focus" }, { "value", false } },
        { { "op", "pause" }, { "value", true } },
        { { "op", "screenshot" }, { "path", shot.string() } },
        { { "op", "quit" } },
    };
    for (const json& command : commands) {
        json reply = game.Send(command);
        ASSERT_TRUE(reply.is_object()) << command;
        ASSERT_TRUE(reply.contains("ok")) << command;
        // An op may be refused here, since the game has barely started and a card or button may
        // not be there yet. A refusal only has to give a reason.
        if (!reply["ok"]) {
            EXPECT_FALSE(reply["error"].get<std::string>().empty()) << command;
        }
    }
    // The snapshot still works after quit, because the op only records a request that the last
    // check reads.
    json store = game.State()["store"];
    EXPECT_EQ(store["SO_Gold"], 1234);
    EXPECT_EQ(store["Note"], "hello");
    // A size over 1000 bytes rules out an empty file or one that stops after its header.
    EXPECT_TRUE(std::filesystem::file_size(shot) > 1000);
    EXPECT_TRUE(game.Host().Driver().QuitRequested());
}

TEST(Automation, ClockOpSetsTheWallClockWhichRunsWithTheFrames)
{
    GameSession game;
    // One second before the new year, so that the 60 frames below, one second of game time, carry
    // the clock across the change of day, month and year.
    ASSERT_TRUE(game.Send({ { "op", "clock" }, { "local", "2026-12-31T23:59:59" } })["ok"]);
    game.Send({ { "op", "frames" }, { "n", 60 } });
    auto now = game.Host().Engine().GetWallClock().LocalNow();
    EXPECT_EQ(now.ToString(), "2027-01-01T00:00:00");
}

TEST(Automation, ScriptFromAStreamGetsOneReplyPerCommand)
{
    GameSession game;
    // A quit after a NUL byte is not obeyed, so the game goes on to the real one.
    std::istringstream in(
        "{\"op\":\"frames\",\"n\":3}\n\nbroken\n \r\n{\"op\":\"state\"}\0{\"op\":\"quit\"}\n"
        "{\"op\":\"state\"}\n{\"op\":\"quit\"}\n{\"op\":\"frames\",\"n\":1}\n"s);
    std::ostringstream out;
    // Returns 0 although several lines were refused: a bad command is not a failed run.
    EXPECT_EQ(game.Host().RunScript(in, out), 0);
    std::istringstream replies(out.str());
    std::string line;
    std::vector<json> parsed;
    // parse throws on a reply that is not valid JSON, which fails the test.
    while (std::getline(replies, line))
        parsed.push_back(json::parse(line));
    // Eight lines go in and the seventh is the real quit, so the eighth gets no reply. Replies 1
    // to 4 belong to the empty line, "broken", the line of blanks and the one with a NUL byte.
    ASSERT_EQ(parsed.size(), 7u) << "every line is answered and nothing runs after quit";
    EXPECT_TRUE(parsed[0]["ok"]);
    for (size_t refused : { 1, 2, 3, 4 })
        EXPECT_FALSE(parsed[refused]["ok"]) << refused;
    EXPECT_NE(parsed[1]["error"].get<std::string>().find("empty line"), std::string::npos);
    EXPECT_NE(parsed[3]["error"].get<std::string>().find("empty line"), std::string::npos);
    EXPECT_NE(parsed[4]["error"].get<std::string>().find("NUL byte"), std::string::npos);
    // Only the first line advanced frames, so the count is still 3.
    EXPECT_EQ(parsed[5]["frame"], 3);
    EXPECT_TRUE(parsed[6]["ok"]);
    EXPECT_TRUE(game.Host().Driver().QuitRequested());
}

TEST(Automation, ValuesPastTheBoundsAreRefusedWithoutRunningOrStoring)
{
    GameSession game;
    struct Case {
        // Kept as text because some of the numbers, such as 18446744073709551615, do not fit in an
        // int64_t.
        std::string line;
        std::string errorPart;
    };
    // The ones that once ran (nearly) for ever come last, so a regression fails before it hangs.
    const Case cases[] = {
        { R"({"op":"frames","n":9223372036854775808})", "too large" },
        { R"({"op":"frames","n":18446744073709551615})", "too large" },
        { R"({"op":"set_store","key":"SO_Gold","int":2147483648})", "32 bits" },
        { R"({"op":"set_store","key":"SO_Gold","int":-2147483649})", "32 bits" },
        { R"({"op":"set_store","key":"SO_Gold","int":18446744073709551615})", "too large" },
        { R"({"op":"set_store","key":"SO_Gold","int":9223372036854775807})", "32 bits" },
        { R"({"op":"offerwall_credit","credits":9223372036854775808})", "too large" },
        { R"({"op":"touch","phase":"down","x":1e308,"y":5})", "'x'" },
        { R"({"op":"touch","phase":"down","x":5,"y":-1e39})", "'y'" },
        { R"({"op":"wait","s":86400.5})", "too large" },
        { R"({"op":"frames","n":10000001})", "too large" },
        { R"({"op":"wait","s":1e308})", "too large" },
        { R"({"op":"frames","n":9223372036854775807})", "too large" },
    };
    for (const Case& c : cases) {
        json reply = game.Raw(c.line);
        // An accepted value may run for ever, so the test stops at the first.
        ASSERT_FALSE(reply["ok"]) << c.line;
        EXPECT_NE(reply["error"].get<std::string>().find(c.errorPart), std::string::npos)
            << c.line << " -> " << reply["error"];
    }
    json state = game.State();
    EXPECT_EQ(state["frame"], 0);
    // The key is absent in a new session, so a refused set_store must not even create it.
    EXPECT_FALSE(state["store"].contains("SO_Gold"));

    // The two ends of the 32-bit range are accepted, while the values one past each end are
    // refused above.
    for (int64_t value : { int64_t(2147483647), int64_t(-2147483648) }) {
        EXPECT_TRUE(game.Send({ { "op", "set_store" }, { "key", "SO_Gold" }, { "int", value } })["ok"]);
        EXPECT_EQ(game.State()["store"]["SO_Gold"], value);
    }
}

namespace {

// Writes down, after each frame's input, what the keyboard reports for one key.
class KeyProbe final : public engine::EngineSystem {
public:
    explicit KeyProbe(std::string key)
        : key(std::move(key))
    {
    }
    // Acts in one phase only, so each frame adds one entry to both lists and they stay the same
    // length.
    void Tick(engine::FramePhase phase) override
    {
        if (phase != engine::FramePhase::Physics)
            return;
        // Gives "down+held" in the frame of the press, "+held" while the key stays down, "up" in
        // the frame of the release and an empty string otherwise.
        std::string seen;
        if (engine::Keyboard::GetKeyDown(key))
            seen += "down";
        if (engine::Keyboard::GetKey(key))
            seen += "+held";
        if (engine::Keyboard::GetKeyUp(key))
            seen += "up";
        frames.push_back(seen);
        modifiers.push_back(engine::Keyboard::Modifiers());
    }

    std::string key;
    // One entry a frame, counted from the frame in which the probe was added; modifiers runs
    // parallel to it.
    std::vector<std::string> frames;
    std::vector<unsigned> modifiers;
};

} // namespace

TEST(Automation, KeyOpPressesAndReleasesThroughTheInputLayer)
{
    GameSession game;
    // The engine takes ownership of the probe, so this reference is good only while game lives. It
    // is added before the key op so that it sees the press.
    auto& probe = game.Host().Engine().AddSystem(std::make_unique<KeyProbe>("Z"));
    json reply = game.Send({ { "op", "key" }, { "key", "ctrl+z" } });
    ASSERT_TRUE(reply["ok"]) << reply;
    // The name is matched without regard to case, and the reply gives it back in its standard
    // spelling.
    EXPECT_EQ(reply["key"], "Ctrl+Z");
    // The op runs two frames of its own, one for the press and one for the release, so no frames
    // command is needed.
    EXPECT_EQ(probe.frames, (std::vector<std::string> { "down+held", "up" }));
    EXPECT_EQ(probe.modifiers.front(), unsigned(engine::KeyModifier::Ctrl));
    EXPECT_EQ(game.State()["frame"], 2);

    // "Ctrl++" is the plus key with Ctrl held: the first plus separates and the second is the key.
    // "Ctrl+" in the next list names no key and is refused.
    for (const char* name : { "Space", "escape", "H", "F5", "Shift+Tab", "Ctrl++" })
        EXPECT_TRUE(game.Send({ { "op", "key" }, { "key", name } })["ok"]) << name;
    for (const char* name : { "", "NoSuchKey", "Ctrl+", "Hyper+Z", "Z\\u0000" }) {
        json refused = game.Raw(std::string(R"({"op":"key","key":")") + name + "\"}");
        EXPECT_FALSE(refused["ok"]) << name;
        EXPECT_NE(refused["error"].get<std::string>().find("'key'"), std::string::npos) << refused;
    }
    EXPECT_FALSE(game.Send({ { "op", "key" } })["ok"]);
}

TEST(Automation, StateSnapshotHasZeroStatsAndNullLeaderboardOnAFreshInstall)
{
    GameSession game;
    game.ReachGameScene();
    json state = game.State();
    // These come before the null checks because operator[] on a json object adds a missing key as
    // null, so an absent part would otherwise pass as a null one.
    ASSERT_TRUE(state.contains("stats"));
    ASSERT_TRUE(state.contains("leaderboard"));
    ASSERT_TRUE(state.contains("focus"));
    for (const char* counter :
        { "played", "won", "currentStreak", "longestStreak", "bestTime", "fewestMoves" })
        EXPECT_EQ(state["stats"][counter], 0) << counter;
    EXPECT_TRUE(state["focus"].is_null());
    EXPECT_TRUE(state["leaderboard"].is_null());
}

// Tries four paths that must be refused, then confirms that nothing on disk was touched and that a
// free name in the same folder still works.
TEST(Automation, ScreenshotOpRefusesAnExistingFileOrALinkAndSaysWhy)
{
    GameSession game;
    auto folder = game.DataDir();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // first screenshot.
    std::ofstream(folder / "victim.txt") << "the player's own file";
    std::ofstream(folder / "taken.png") << "an older picture";
    std::filesystem::create_symlink(folder / "victim.txt", folder / "link.png");
    // The target does not exist, so a check that follows links would find the name free, and
    // writing through the link would create nowhere.txt.
    std::filesystem::create_symlink(folder / "nowhere.txt", folder / "dangling.png");
    // The last reason is the system's own text for a missing folder; the other three are the
    // game's.
    const std::pair<const char*, const char*> cases[] = {
        { "link.png", "the path is a symbolic link, which is never followed" },
        { "dangling.png", "the path is a symbolic link, which is never followed" },
        { "taken.png", "a file of that name already exists, and it is never replaced" },
        { "no-such-folder/shot.png", "No such file or directory" },
    };
    for (const auto& [file, reason] : cases) {
        json reply = game.Send({ { "op", "screenshot" }, { "path", (folder / file).string() } });
        EXPECT_FALSE(reply["ok"]) << file;
        // The whole message is compared, so the path and the reason must both be exact.
        EXPECT_EQ(reply["error"],
            "the screenshot could not be written to '" + (folder / file).string() + "': " + reason);
    }
    auto read = [&](const char* file) {
        std::ifstream in(folder / file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Shows that the link was not written through: its target keeps its text.
    EXPECT_EQ(read("victim.txt"), "the player's own file");
    EXPECT_EQ(read("taken.png"), "an older picture");
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.txt"));
    // Success here shows that the refusals came from the paths themselves, not from the folder or
    // from an earlier failure.
    EXPECT_TRUE(game.Send({ { "op", "screenshot" }, { "path", (folder / "new.png").string() } })["ok"]);
    EXPECT_GT(std::filesystem::file_size(folder / "new.png"), 1000u);
}
