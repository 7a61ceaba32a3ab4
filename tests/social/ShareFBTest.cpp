/*
 * Checks how a long file path is broken into lines for display: where the breaks may fall, and
 * that taking them out again gives back the same path.
 */
#include "social/ShareFB.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShareFB, WrapPath_BreaksOnlyAfterASlashOrADash)
{
    struct Case {
        const char* path;
        size_t lineChars;
        const char* shown;
    };
    // In the first case "/root/Pictures/LuckyKlondike-" is 29 characters and the next piece,
    // "20270102-", would make 38, over the limit of 30, so the break comes before it.
    const Case cases[] = {
        { "/root/Pictures/LuckyKlondike-20270102-234108.png", 30,
            "/root/Pictures/LuckyKlondike-\n20270102-234108.png" },
        { "/home/player/Pictures/LuckyKlondike-20270102-234108.png", 30,
            "/home/player/Pictures/\nLuckyKlondike-20270102-\n234108.png" },
        { "/tmp/a.png", 30, "/tmp/a.png" },
        // A piece longer than a line keeps it to itself rather than being cut.
        { "/a/averyveryverylongfoldername/x.png", 10, "/a/\naveryveryverylongfoldername/\nx.png" },
        { "", 30, "" },
    };
    for (const Case& c : cases) {
        std::string wrapped = ShareFB::WrapPath(c.path, c.lineChars);
        EXPECT_EQ(wrapped, c.shown) << c.path;
        std::string joined = wrapped;
        std::erase(joined, '\n');
        EXPECT_EQ(joined, c.path) << "nothing of the path is lost";
    }
}
