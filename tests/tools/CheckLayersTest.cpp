/*
 * Runs the layer check script on a small source tree built in the temp folder, and judges it by
 * its exit code and its printed text. The fixture copies the script in and writes a tree that
 * should pass. One test runs that tree as it stands; the other overwrites a few files for each
 * case and expects exit code 1 with a given message. Writing and running share one root folder, so
 * the tree has to be set up before either.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// A small tree of three libraries on three floors, checked by a copy of the layer check.
class CheckLayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test has a tree of its own, as the tests may run side by side.
        root = fs::path(::testing::TempDir())
            / ("check-layers-"
                + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A plain copy_file throws when the target exists, so whatever an earlier run or case left
        // behind goes first.
        fs::remove_all(root);
        fs::create_directories(root / "tools");
        fs::copy_file(
            fs::path(LK_SOURCE_DIR) / "tools" / "check-layers.sh", root / "tools" / "check-layers.sh");
        Write("engine/core/Log.h", "#pragma once\n");
        Write("engine/CMakeLists.txt", "lk_library(engine_core DIRS core)\n");
        // This include sits in a header, so data lists engine under DEPS; shell includes data from
        // a .cpp only, so PRIVATE_DEPS is enough there.
        Write("data/Prize.h", "#pragma once\n#include \"engine/core/Log.h\"\n");
        Write("data/CMakeLists.txt", "lk_library(data DIRS . DEPS engine)\n");
        Write("shell/Menu.h", "#pragma once\n");
        Write("shell/Menu.cpp", "#include \"shell/Menu.h\"\n#include \"data/Prize.h\"\n");
        Write("shell/CMakeLists.txt", "lk_library(shell DIRS . PRIVATE_DEPS data)\n");
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& path, const std::string& text)
    {
        fs::create_directories((root / path).parent_path());
        // Opening the stream replaces the whole file, so a case must give its full text. The
        // temporary stream closes at the end of the statement, before the script can read the
        // file.
        std::ofstream(root / path) << text;
    }

    // The check's exit code and what it printed.
    std::pair<int, std::string> Run()
    {
        fs::path out = root / "out.txt";
        std::string command
            = "bash " + (root / "tools" / "check-layers.sh").string() + " >" + out.string() + " 2>&1";
        int status = std::system(command.c_str());
        std::ifstream in(out);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // std::system returns a wait status rather than the exit code itself, so the code has to
        // be extracted from it.
        return { WEXITSTATUS(status), text };
    }

    fs::path root;
};

TEST_F(CheckLayers, Check_PassesATreeWhoseIncludesGoDownAndMatchTheirDeclarations)
{
    auto [code, text] = Run();
    EXPECT_EQ(code, 0) << text;
}

TEST_F(CheckLayers, Check_FailsOnAnIncludeThatClimbsOrAnUndeclaredOrUnusedDependency)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* says;
    };
    const Case cases[] = {
        { "an include up a floor, declared",
            { { "data/Prize.cpp", "#include \"shell/Menu.h\"\n" },
                { "data/CMakeLists.txt", "lk_library(data DIRS . DEPS engine PRIVATE_DEPS shell)\n" } },
            "data includes shell/, which is not on a floor below it" },
        { "an include down a floor left undeclared",
            { { "shell/Menu.cpp",
                "#include \"shell/Menu.h\"\n#include \"data/Prize.h\"\n#include \"engine/core/Log.h\"\n" } },
            "shell/CMakeLists.txt does not declare engine as a dependency" },
        { "a header's include declared private only",
            { { "shell/Menu.h", "#pragma once\n#include \"data/Prize.h\"\n" } },
            "shell/CMakeLists.txt does not declare data as a public dependency" },
        { "a dependency declared and never included",
            { { "shell/CMakeLists.txt", "lk_library(shell DIRS . PRIVATE_DEPS data engine)\n" } },
            "shell/CMakeLists.txt declares engine as a dependency, yet its sources never include it" },
        { "the engine reaching up", { { "engine/core/Log.h", "#pragma once\n#include \"data/Prize.h\"\n" } },
            "engine includes data/, which is not on a floor below it" },
    };
    for (const Case& c : cases) {
        // Rebuilds the passing tree so that one case's files do not leak into the next. Without
        // it, data/Prize.cpp from the first case would still climb to shell in the second.
        SetUp();
        for (const auto& [path, text] : c.files)
            Write(path, text);
        auto [code, text] = Run();
        EXPECT_EQ(code, 1) << c.name << ": " << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << c.name << ": " << text;
    }
}

} // namespace
