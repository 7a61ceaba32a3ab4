#include "backend/NetConfig.h"

#include <gtest/gtest.h>

namespace {

using NetAndNoti::NetConfig;

TEST(NetConfigTest, SetUrls_RefusesControlCharactersCredentialsAndQueries)
{
    const char* refused[] = {
        "http://h.example:7070\r\nX-Injected: 1",
        "http://h.example:7070\n",
        "http://h.example:7070\t",
        "http://user:secret@h.example:7070",
        "http://h.example:7070/?a=b",
        "http://h.example:7070#top",
        "http://h .example:7070",
        "http://h.example:port",
        "http://:7070",
    };
    for (const char* url : refused) {
        std::string error;
        EXPECT_FALSE(NetConfig::SetUrls({ url }, error)) << url;
        EXPECT_TRUE(NetConfig::Urls().empty()) << url;
        EXPECT_EQ(error.find("secret"), std::string::npos) << error;
        EXPECT_EQ(error.find_first_of("\r\n\t"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(NetConfig::SetUrls({ "http://127.0.0.1:7070", "https://stats.example/api-base/" }, error));
    EXPECT_EQ(NetConfig::Urls(),
        (std::vector<std::string> { "http://127.0.0.1:7070", "https://stats.example/api-base" }));
    NetConfig::SetUrls({}, error);
}

TEST(NetConfigTest, Shown_HidesCredentialsAndEscapesControlCharacters)
{
    EXPECT_EQ(NetConfig::Shown("http://user:pa/ss@h.example:7070"), "http://***@h.example:7070");
    EXPECT_EQ(NetConfig::Shown("http://h.example:7070\r\n"), "http://h.example:7070\\x0D\\x0A");
    EXPECT_EQ(NetConfig::Shown("http://h.example:7070"), "http://h.example:7070");
}

} // namespace
