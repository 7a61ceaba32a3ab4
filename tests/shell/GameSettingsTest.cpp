#include "data/GameSettings.h"

#include "shell/RateUsPanel.h"
#include "shell/SettingPanel.h"
#include "tests/shell/ShellTestSupport.h"

#include <algorithm>

namespace {

class GameSettingsTest : public ShellTest {
protected:
    ~GameSettingsTest() override { GameSettings::Set({}, {}); }
};

TEST_F(GameSettingsTest, GameSettings_LinksCarryNoRecipientOrQueryFromTheSettings)
{
    GameSettings::Set("help@luckyklondike.example?bcc=spy@evil.example&subject=Hi",
        "https://play.google.com/?id=evil.app&x=");
    std::string mail = SettingPanel::FeedbackMailLink();
    EXPECT_EQ(mail.find("bcc"), std::string::npos) << mail;
    EXPECT_EQ(mail.find("evil"), std::string::npos) << mail;
    EXPECT_EQ(mail.find("subject=Hi"), std::string::npos) << mail;
    std::string store = RateUsPanel::StorePageUrl();
    EXPECT_EQ(store.find("evil"), std::string::npos) << store;
    EXPECT_EQ(std::count(store.begin(), store.end(), '?'), 1) << store;

    GameSettings::Set("help@luckyklondike.example", "https://play.google.com/");
    EXPECT_EQ(
        SettingPanel::FeedbackMailLink().rfind("mailto:help@luckyklondike.example?subject=ID%20&body=", 0),
        0u);
    EXPECT_EQ(RateUsPanel::StorePageUrl().rfind("https://play.google.com/store/apps/details?id=", 0), 0u);
}

TEST_F(GameSettingsTest, GameSettings_AcceptsOneMailboxAndOneHostOnly)
{
    struct Case {
        const char* value;
        bool fine;
    };
    const Case addresses[] = {
        { "support@luckyklondike.example", true },
        { "first.last+games@mail-1.example.org", true },
        { "help@localhost", true },
        { "", false },
        { "help", false },
        { "a@b@c.example", false },
        { "help@x.example?bcc=spy@evil.example", false },
        { "help@x.example,spy@evil.example", false },
        { "help%40x@evil.example", false },
        { "help@x.example\r\nBcc: spy@evil.example", false },
        { "he lp@x.example", false },
        { ".help@x.example", false },
        { "help@-x.example", false },
        { "help@x..example", false },
    };
    for (const Case& c : addresses)
        EXPECT_EQ(!GameSettings::CheckFeedbackAddress(c.value), c.fine) << c.value;

    const Case hosts[] = {
        { "https://play.google.com", true },
        { "http://127.0.0.1:8080/shop/", true },
        { "play.google.com", false },
        { "ftp://play.google.com", false },
        { "https://", false },
        { "https://play.google.com?id=evil", false },
        { "https://play.google.com/#x", false },
        { "https://user:secret@play.google.com", false },
        { "https://play.google.com:99999", false },
        { "https://play.google.com\r\nX: 1", false },
        { "javascript:alert(1)", false },
    };
    for (const Case& c : hosts)
        EXPECT_EQ(!GameSettings::CheckStorePageHost(c.value), c.fine) << c.value;
}

} // namespace
