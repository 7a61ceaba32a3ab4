/*
 * Feeds a generated script of good and broken command lines to the real program in a child
 * process, then checks that each line got one JSON reply and that the program exited with status
 * 0. Ops holds valid commands as pieces of JSON text, Line joins the pieces, and Script leaves out
 * or swaps fields to make the broken variants. Replies are matched to commands by position alone,
 * so no line may contain a line break of its own. The seed is fixed, so a reply number in a
 * failure can be traced back to its command.
 */
#include "ProgramLine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using nlohmann::json;

// Values of the wrong kind or past every bound, written as JSON text so that numbers past 64 bits
// reach the driver as they were typed.
const std::vector<std::string> kWrongValues = {
    "\"ten\"",
    "true",
    "null",
    "[]",
    "{}",
    "-1",
    "0",
    "1.5",
    "1e308",
    "-1e308",
    "9223372036854775807",
    "9223372036854775808",
    "18446744073709551615",
    "-9223372036854775809",
    "\"\"",
    "\"\\u0000\"",
    "{\"a\":[1,{\"b\":null}]}",
    "\"Ctrl+\"",
};

// One command in pieces. Values are JSON text rather than parsed json, so an entry of kWrongValues
// can take the place of any of them. Several entries may share a name where an op has more than
// one form, such as set_store with a number or with text.
struct Op {
    std::string name;
    // Each field with a value that the driver accepts (and that runs briefly).
    std::vector<std::pair<std::string, std::string>> fields;
};

std::vector<Op> Ops(const std::filesystem::path& folder)
{
    // dump adds the quotes and escapes, so the path can be pasted into a line like the other
    // values.
    std::string shot = json((folder / "shot.png").string()).dump();
    return {
        { "frames", { { "n", "2" } } },
        { "wait", { { "s", "0.05" } } },
        { "state", {} },
        { "touch", { { "phase", "\"down\"" }, { "x", "540" }, { "y", "960" } } },
        { "touch", { { "phase", "\"up\"" }, { "x", "540" }, { "y", "960" } } },
        { "tap_card", { { "rank", "1" }, { "suit", "2" } } },
        { "drag_card", { { "rank", "13" }, { "suit", "3" }, { "to", "{\"column\":1}" }, { "frames", "3" } } },
        { "drag_card", { { "rank", "2" }, { "suit", "1" }, { "to", "{\"x\":100,\"y\":200}" } } },
        { "press", { { "button", "\"btn_Undo\"" } } },
        { "ads", { { "rewarded", "\"skip\"" }, { "interstitial", "\"none\"" }, { "video_s", "0.1" } } },
        { "offerwall_credit", { { "credits", "5" }, { "total", "7" } } },
        { "set_store", { { "key", "\"FuzzKey\"" }, { "int", "12" } } },
        { "set_store", { { "key", "\"FuzzText\"" }, { "text", "\"words\"" } } },
        { "clock", { { "local", "\"2026-03-01T08:00:00\"" } } },
        { "seed", { { "n", "99" } } },
        { "focus", { { "value", "false" } } },
        { "pause", { { "value", "true" } } },
        { "screenshot", { { "path", shot } } },
        { "key", { { "key", "\"Ctrl+Z\"" } } },
    };
}

// Nothing is escaped or checked here, so each value must already be the JSON text wanted. The op
// "frames" with n set to 2 gives {"op":"frames","n":2}.
std::string Line(const Op& op, const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string line = "{\"op\":\"";
    line += op.name + "\"";
    for (const auto& [name, value] : fields)
        line.append(",\"").append(name).append("\":").append(value);
    return line + "}";
}

// A few hundred command lines from a fixed seed: every op whole, without each of its fields and
// with wrong values in each, mixed with lines that are not commands at all.
std::vector<std::string> Script(const std::filesystem::path& folder, uint32_t seed)
{
    std::mt19937 random(seed);
    // count must be at least 1, since 0 - 1 wraps round to the largest size_t. Each call advances
    // the shared generator, so one more pick anywhere changes every choice after it.
    auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
    std::vector<Op> ops = Ops(folder);
    std::vector<std::string> lines;
    // The table ops need the game scene.
    lines.push_back(R"({"op":"wait","s":2.5})");

    // An op with n fields yields 1 + 5n lines: one whole, then for each field one without it and
    // four with a swapped value. The drag_card entry with four fields gives 21.
    for (const Op& op : ops) {
        lines.push_back(Line(op, op.fields));
        for (size_t missing = 0; missing < op.fields.size(); ++missing) {
            auto fields = op.fields;
            fields.erase(fields.begin() + static_cast<long>(missing));
            lines.push_back(Line(op, fields));
            for (int k = 0; k < 4; ++k) {
                fields = op.fields;
                // A swapped value can still be valid for its field, such as true for the value of
                // focus, so the test does not demand that these lines be refused.
                fields[missing].second = kWrongValues[pick(kWrongValues.size())];
                lines.push_back(Line(op, fields));
            }
        }
    }

    // Entries with a NUL byte need an explicit length or an appended character, because a string
    // built from a plain literal stops at the first NUL. The state command is 14 bytes long, so a
    // length of 15 keeps the NUL behind it. The long runs of brackets try the parser's depth, the
    // long runs of letters its line length.
    const std::vector<std::string> notCommands = {
        "not json",
        "{",
        "}",
        "{\"op\":",
        "{\"op\":\"state\"} trailing",
        "{\"op\":\"state\"}{\"op\":\"state\"}",
        "{\"op\":5}",
        "{\"op\":null}",
        "{\"op\":[\"state\"]}",
        "{\"op\":\"quit \"}",
        "{\"OP\":\"state\"}",
        "[1,2,3]",
        "\"state\"",
        "42",
        "null",
        "{\"op\":\"\xff\xfe\"}",
        "{\"op\":\"press\",\"button\":\"\xc3\x28\"}",
        "{\"op\":\"key\",\"key\":\"\xf5\x80\x80\x80\"}",
        "\xef\xbb\xbf{\"op\":\"state\"}",
        std::string("{\"op\":\"state\"}\0", 15),
        std::string("\0\0\0", 3),
        std::string("{\"op\":\"set_store\",\"key\":\"a") + '\0' + "b\",\"int\":1}",
        "{\"op\":\"set_store\",\"key\":\"Escaped\\u0000Nul\",\"text\":\"\\ud800\"}",
        "{\"op\":\"frames\",\"n\":1,\"n\":2}",
        "{\"op\":\"state\",\"op\":\"frames\"}",
        std::string(1 << 20, '['),
        std::string(100000, '[') + std::string(100000, ']'),
        "{\"op\":\"state\",\"deep\":" + std::string(200000, '[') + std::string(200000, ']') + "}",
        "{\"op\":\"state\",\"pad\":\"" + std::string(2 << 20, 'A') + "\"}",
        "{\"op\":\"press\",\"button\":\"" + std::string(1 << 20, 'B') + "\"}",
        std::string(1 << 20, 'x'),
    };
    for (const std::string& line : notCommands)
        lines.push_back(line);

    // Random mixtures of every op with good, wrong and missing fields.
    for (int i = 0; i < 150; ++i) {
        const Op& op = ops[pick(ops.size())];
        std::vector<std::pair<std::string, std::string>> fields;
        for (const auto& field : op.fields) {
            // 0 keeps the good value, 1 puts in one from kWrongValues, and 2 leaves the field out.
            size_t roll = pick(3);
            if (roll == 0)
                fields.push_back(field);
            else if (roll == 1)
                fields.emplace_back(field.first, kWrongValues[pick(kWrongValues.size())]);
        }
        // About one line in four also carries a field that no op in the list has.
        if (pick(4) == 0)
            fields.emplace_back("extra", kWrongValues[pick(kWrongValues.size())]);
        lines.push_back(Line(op, fields));
    }
    // Blank lines are not commands, yet each gets its reply like any other line.
    lines.insert(lines.begin() + 5, "");
    // This position counts the blank line inserted just above.
    lines.insert(lines.begin() + 9, " \t\r");
    // Must stay last, and is left out of Ops for the same reason: lines after a quit get no reply,
    // and the count would no longer match.
    lines.push_back(R"({"op":"quit"})");
    return lines;
}

} // namespace

TEST(AutomationFuzz, EveryCommandLineGetsOneJsonReplyAndTheGameExitsCleanly)
{
    // The process id keeps test runs that overlap apart; anything left by an earlier process with
    // the same id is removed first.
    auto folder = std::filesystem::temp_directory_path() / ("lk-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::string> lines = Script(folder, 20261230);
    {
        // The enclosing block closes the file, so the whole script is on disk before the program
        // opens it.
        std::ofstream script(folder / "script.jsonl", std::ios::binary);
        for (const std::string& line : lines)
            script << line << '\n';
    }
    // The 19 ops with their 33 fields give 19 + 5 * 33 = 184 lines and the random mixtures 150
    // more, so 300 or fewer means that a part of the script was lost.
    ASSERT_GT(lines.size(), 300u);

    // Undefined behaviour stops the run, so the exit status tells of it.
    // Run inside the temporary folder, so that a screenshot to a relative path lands there too.
    std::string command = "cd " + folder.string()
        + " && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 " + GameCommand()
        + " --headless --log-level warn --data-dir " + (folder / "data").string() + " --script "
        + (folder / "script.jsonl").string() + " 2>" + (folder / "errors.txt").string();
    // Only standard output comes through the pipe. The command sends standard error to a file, so
    // log lines cannot be taken for replies.
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[65536];
    // Reading to the end before pclose keeps the child from blocking on a full pipe.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // Waits for the child to end, so errors.txt is complete when it is read below.
    int status = ::pclose(pipe);
    std::ifstream errorFile(folder / "errors.txt");
    std::string errors((std::istreambuf_iterator<char>(errorFile)), std::istreambuf_iterator<char>());
    // Only the last 4000 characters go into a failure message.
    std::string errorTail = errors.size() > 4000 ? errors.substr(errors.size() - 4000) : errors;

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << errorTail;
    std::istringstream replies(output);
    std::string reply;
    size_t count = 0;
    while (std::getline(replies, reply)) {
        // Counts from 1, so the command for this reply is lines[count - 1]. The bound is checked
        // before that lookup because the program might print more replies than there were lines.
        ++count;
        // With exceptions off, broken JSON gives a discarded value, which is not an object and so
        // fails the next check with the reply's text.
        json parsed = json::parse(reply, nullptr, false);
        ASSERT_TRUE(parsed.is_object()) << "reply " << count << ": " << reply.substr(0, 300);
        ASSERT_TRUE(parsed.contains("ok") && parsed["ok"].is_boolean()) << "reply " << count;
        if (!parsed["ok"].get<bool>()) {
            EXPECT_TRUE(parsed.contains("error") && parsed["error"].is_string()) << "reply " << count;
        }
        // A line is answered whole: one holding a NUL byte is refused, never run in part.
        if (count <= lines.size() && lines[count - 1].find('\0') != std::string::npos) {
            EXPECT_FALSE(parsed["ok"].get<bool>()) << "reply " << count;
        }
    }
    // Catches a lost reply as well as an extra one.
    EXPECT_EQ(count, lines.size()) << errorTail;
    EXPECT_FALSE(output.empty() || output.back() != '\n') << "every reply ends its line";
    // A failed ASSERT returns before this and leaves the folder with its script and error output
    // in place.
    std::filesystem::remove_all(folder);
}
