/*
 * Checks that pictures are written as PNG files that read back unchanged, and that a refused write
 * gives its reason and leaves the disk as it was. Tests work in a temporary folder and compare the
 * error text, then look at the neighbouring files for side effects.
 */
#include "engine/render/PngFile.h"

#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

// Two pixels, opaque red and half-transparent blue, so a swapped channel or a lost alpha shows.
const std::vector<uint8_t> kPixels = { 255, 0, 0, 255, 0, 0, 255, 128 };

// Reads the whole file as raw bytes; one that cannot be opened gives an empty string.
std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PngFile_Write, WritesANewFileThatReadsBackAsTheSamePixels)
{
    test::TempFolder folder;
    std::string error;
    ASSERT_TRUE(PngFile::Write(folder.path / "two.png", 2, 1, kPixels.data(), &error)) << error;
    auto image = PngFile::Read(folder.path / "two.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->rgba, kPixels);
    // Encoding in memory has to give as many bytes as the file holds, so nothing is cut off or
    // added on the way to disk.
    EXPECT_EQ(PngFile::Encode(2, 1, kPixels.data(), error).size(),
        std::filesystem::file_size(folder.path / "two.png"));
}

TEST(PngFile_Write, NeverReplacesAFileNorFollowsALink)
{
    test::TempFolder folder;
    std::ofstream(folder.path / "victim.txt") << "the player's own file";
    std::ofstream(folder.path / "taken.png") << "an older picture";
    std::filesystem::create_symlink(folder.path / "victim.txt", folder.path / "link.png");
    // A check that follows links would report this name as free, as the target does not exist, and
    // writing would then create nowhere.txt.
    std::filesystem::create_symlink(folder.path / "nowhere.txt", folder.path / "dangling.png");
    // A folder holding the name is refused with the same reason as a file.
    std::filesystem::create_directories(folder.path / "folder.png");
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        { "link.png", "the path is a symbolic link, which is never followed" },
        { "dangling.png", "the path is a symbolic link, which is never followed" },
        { "taken.png", "a file of that name already exists, and it is never replaced" },
        { "folder.png", "a file of that name already exists, and it is never replaced" },
        { "missing/shot.png", "No such file or directory" },
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PngFile::Write(folder.path / c.file, 2, 1, kPixels.data(), &error)) << c.file;
        // The text is compared word for word, so a change of wording in PngFile has to be made
        // here too.
        EXPECT_EQ(error, c.reason) << c.file;
    }
    // A refusal alone is not enough: a write that truncated the link's target before failing would
    // show here.
    EXPECT_EQ(Contents(folder.path / "victim.txt"), "the player's own file");
    EXPECT_EQ(Contents(folder.path / "taken.png"), "an older picture");
    EXPECT_FALSE(std::filesystem::exists(folder.path / "nowhere.txt"));
    // The missing parent folder is not created on the way to the failure.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "missing"));
}

TEST(PngFile_Write, APictureWithNoPixelsIsRefusedAndNoFileIsLeft)
{
    test::TempFolder folder;
    // The pixel pointer is valid for these, so the size alone causes the refusal; one side of zero
    // is enough.
    const std::pair<int, int> sizes[] = { { 0, 1 }, { 1, 0 }, { -3, 2 } };
    for (auto [width, height] : sizes) {
        std::string error;
        EXPECT_FALSE(PngFile::Write(folder.path / "empty.png", width, height, kPixels.data(), &error));
        EXPECT_EQ(error, "the picture has no pixels");
    }
    std::string error;
    // Here the size is good and the pixels are null.
    EXPECT_FALSE(PngFile::Write(folder.path / "empty.png", 2, 1, nullptr, &error));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "empty.png"));
}

} // namespace
} // namespace engine
