/*
 * Compares the table pictures that TableCloth paints in code with the picture files, and checks
 * that it paints only where the file is the generator's own. The first test reads the real assets.
 * The second builds a scratch folder with an original, a replaced and an absent picture and points
 * the resource root at it.
 */
#include "shell/TableCloth.h"

#include "engine/core/Resources.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class TableClothTest : public ::testing::Test {
protected:
    // The resource root is shared by the whole process, so it is saved here and put back after
    // each test.
    void SetUp() override { previousRoot = engine::Resources::Root(); }
    void TearDown() override
    {
        engine::Resources::SetRoot(previousRoot);
        if (!scratch.empty())
            fs::remove_all(scratch);
    }

    // A scratch assets folder holding the generator's fingerprints beside the given table pictures.
    fs::path Scratch()
    {
        // The process id and test name keep runs at the same time out of each other's folder.
        scratch = fs::temp_directory_path()
            / ("lk-cloth-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers have to go first, because copy_file fails when the target already exists.
        fs::remove_all(scratch);
        fs::create_directories(scratch / "Solitaire/Sprites");
        fs::copy_file(
            Assets() / "Solitaire/Sprites/TableCloth.txt", scratch / "Solitaire/Sprites/TableCloth.txt");
        return scratch;
    }

    // LK_ASSETS has to be set, since a path cannot be built from a null pointer.
    static fs::path Assets() { return std::getenv("LK_ASSETS"); }

    fs::path previousRoot;
    fs::path scratch;
};

TEST_F(TableClothTest, TableCloth_PaintsExactlyThePicturesTheGeneratorWrote)
{
    engine::Resources::SetRoot(Assets());
    for (int theme = 0; theme < TableCloth::kThemes; ++theme) {
        // Themes count from zero and files from one, so theme 0 is Table1.
        std::string path = "Solitaire/Sprites/Table" + std::to_string(theme + 1);
        auto file = engine::PngFile::Read(Assets() / (path + ".png"));
        ASSERT_TRUE(file) << path;
        ASSERT_EQ(file->width, TableCloth::kWidth);
        ASSERT_EQ(file->height, TableCloth::kHeight);
        std::vector<uint8_t> painted = TableCloth::Paint(theme);
        ASSERT_EQ(painted.size(), file->rgba.size());
        // Counting the differing bytes gives a short failure message, where comparing the vectors
        // would print their contents.
        size_t differ = 0;
        for (size_t i = 0; i < painted.size(); ++i)
            differ += painted[i] != file->rgba[i];
        EXPECT_EQ(differ, 0u) << path << " differs in " << differ << " bytes";
        EXPECT_TRUE(TableCloth::PaintsFor(path)) << path;
        auto sprite = TableCloth::Load(path);
        ASSERT_TRUE(sprite && sprite->texture);
        EXPECT_EQ(sprite->name, path);
        EXPECT_EQ(sprite->texture->rgba, painted) << path;
    }
}

TEST_F(TableClothTest, TableCloth_LoadsAPictureThatIsNotTheGeneratorsOwn)
{
    fs::path root = Scratch();
    fs::copy_file(Assets() / "Solitaire/Sprites/Table1.png", root / "Solitaire/Sprites/Table1.png");
    // An artist's replacement for the second theme, and no file at all for the third.
    std::vector<uint8_t> artist(size_t { 4 } * 4 * 4, 200);
    // 4 by 4 pixels with four bytes each make the 64 bytes of artist.
    ASSERT_TRUE(engine::PngFile::Write(root / "Solitaire/Sprites/Table2.png", 4, 4, artist.data()));
    engine::Resources::SetRoot(root);

    EXPECT_TRUE(TableCloth::PaintsFor("Solitaire/Sprites/Table1"));
    EXPECT_FALSE(TableCloth::PaintsFor("Solitaire/Sprites/Table2"));
    // A missing file is not painted either, although the third theme could be.
    EXPECT_FALSE(TableCloth::PaintsFor("Solitaire/Sprites/Table3"));
    EXPECT_FALSE(TableCloth::PaintsFor("Solitaire/Sprites/TableSmall1"));
    auto replaced = TableCloth::Load("Solitaire/Sprites/Table2");
    ASSERT_TRUE(replaced && replaced->texture);
    EXPECT_EQ(replaced->texture->width, 4);
    EXPECT_EQ(replaced->texture->rgba, artist);

    // A picture of the generator's size with one byte changed is an artist's too.
    fs::remove(root / "Solitaire/Sprites/Table1.png");
    auto bytes = engine::PngFile::Read(Assets() / "Solitaire/Sprites/Table1.png");
    ASSERT_TRUE(bytes);
    // The size stays the same and one bit differs, so only a check of the content can tell. The
    // path was accepted earlier in this test, so that answer must not be reused.
    bytes->rgba[0] ^= 1;
    ASSERT_TRUE(engine::PngFile::Write(
        root / "Solitaire/Sprites/Table1.png", bytes->width, bytes->height, bytes->rgba.data()));
    EXPECT_FALSE(TableCloth::PaintsFor("Solitaire/Sprites/Table1"));
}

} // namespace
