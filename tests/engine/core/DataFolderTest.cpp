/*
 * Checks which paths count as usable for a file, and which folders may be taken away again after a
 * setup. The first test plants one thing after another at the same path and compares the verdict
 * and the error text. The second hands the list filled by Prepare to RemoveMade, twice, to show
 * that the cleanup depends on what that call created and on whether those folders are still empty.
 */
#include "engine/core/DataFolder.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

using engine::DataFolder;

TEST(DataFolder, CheckUsable_AcceptsOnlyAnAbsentOrPlainWritableFile)
{
    TestFolder folder("datafolder");
    auto file = folder / "player.db-wal";
    struct Case {
        const char* name;
        std::function<void()> plant;
        bool usable;
        const char* says;
    };
    const std::vector<Case> cases {
        { "absent", [] {}, true, "" },
        { "a file of the player's", [&] { std::ofstream(file) << "frames"; }, true, "" },
        { "a pipe", [&] { ::mkfifo(file.c_str(), 0600); }, false, "not a regular file" },
        { "a folder", [&] { fs::create_directory(file); }, false, "not a regular file" },
        { "a link to a file",
            [&] {
                std::ofstream(folder / "target") << "notes";
                fs::create_symlink(folder / "target", file);
            },
            false, "symbolic link" },
        { "a read-only file",
            [&] {
                std::ofstream(file) << "frames";
                fs::permissions(file, fs::perms::owner_read);
            },
            false, "read-only" },
    };
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.name);
        // Clears what the previous case left, so the cases do not depend on their order. For a
        // symbolic link this removes the link and not its target.
        fs::remove_all(file);
        planted.plant();
        std::string error;
        EXPECT_EQ(DataFolder::CheckUsable(file, error), planted.usable) << error;
        if (!planted.usable) {
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
            EXPECT_NE(error.find(planted.says), std::string::npos) << error;
        }
    }
}

TEST(DataFolder, RemoveMade_TakesAwayOnlyEmptyFoldersItMade)
{
    TestFolder folder("datafolder");
    fs::create_directories(folder / "there");
    std::vector<fs::path> made;
    std::string error;
    ASSERT_TRUE(DataFolder::Prepare(folder / "there" / "new" / "data", error, &made)) << error;
    // The list runs from the outermost folder inwards and leaves out "there", which existed before
    // the call.
    EXPECT_EQ(made, (std::vector<fs::path> { folder / "there" / "new", folder / "there" / "new" / "data" }));

    // A file put in a new folder keeps that folder and every one above it.
    std::ofstream(folder / "there" / "new" / "notes.txt") << "notes";
    DataFolder::RemoveMade(made);
    EXPECT_FALSE(fs::exists(folder / "there" / "new" / "data"));
    EXPECT_TRUE(fs::exists(folder / "there" / "new" / "notes.txt"));

    fs::remove(folder / "there" / "new" / "notes.txt");
    // Emptied so that the comparison below sees the second call's folders alone: "new" still
    // stands, so just "data" has to be created.
    made.clear();
    ASSERT_TRUE(DataFolder::Prepare(folder / "there" / "new" / "data", error, &made)) << error;
    EXPECT_EQ(made, std::vector<fs::path> { folder / "there" / "new" / "data" })
        << "only what this call made";
    DataFolder::RemoveMade(made);
    EXPECT_FALSE(fs::exists(folder / "there" / "new" / "data"));
    EXPECT_TRUE(fs::exists(folder / "there" / "new"));
    EXPECT_TRUE(fs::exists(folder / "there"));
}
