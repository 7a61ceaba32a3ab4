/*
 * Sends a headless player one purchase short of stars and checks what is left on screen after each
 * way out of the refusal. ShowTheMessage brings the game to that refusal from a fresh ledger, and
 * the tests then act on it and read the result from State(). The last test opens an unrelated
 * message over the same list, to show that closing the list takes only its own message away.
 */
#include "ShellSession.h"
#include "ads/OfferwallSDK.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

using nlohmann::json;

namespace {

// The "Not enough stars" message over the offerwall's box list, for a player short of stars.
class NotEnoughStars : public ShellSession {
protected:
    void TearDown() override
    {
        ShellSession::TearDown();
        OfferwallSDK::ResetForTests();
    }

    void ShowTheMessage()
    {
        // The cases of one test call this repeatedly with no TearDown between them, so the ledger
        // is cleared before each new start.
        OfferwallSDK::ResetForTests();
        StartAtTable();
        Press("OpenPlatformListPanelBtn");
        Wait(0.5);
        Press("BuySilverEvent");
        Wait(0.5);
        json tip = State()["tip"];
        ASSERT_EQ(tip["shown"], true);
        ASSERT_EQ(tip["text"], "Not enough stars");
    }
};

} // namespace

TEST_F(NotEnoughStars, Message_ClosesWithoutOpeningTheOfferwall)
{
    struct Case {
        const char* name;
        std::function<void()> close;
        // True where the closing acts on the message alone, false where the list itself is closed
        // under it.
        bool listStays;
    };
    const Case cases[] = {
        { "its close button", [this] { Press("TipPanel/OnCloseBtn"); }, true },
        { "Esc",
            [this] {
                Do({ { "op", "key" }, { "key", "Escape" } });
            },
            true },
        { "closing the box list", [this] { Press("OnBackBtnEvent"); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed ASSERT inside the helper only returns from the helper, so this wrapper is what
        // stops the test before it presses buttons on a wrong screen.
        ASSERT_NO_FATAL_FAILURE(ShowTheMessage());
        EXPECT_EQ(State()["tip"]["no"], "Get Stars");
        c.close();
        Wait(0.5);
        json state = State();
        EXPECT_EQ(state["tip"]["shown"], false);
        EXPECT_EQ(state["panels"]["OfferwallListPanel"], c.listStays);
        EXPECT_NE(state["ads"]["showing"], "offerwall");
        EXPECT_EQ(state["ads"]["offerwall"]["SilverUsedCount"], 0);
    }
}

TEST_F(NotEnoughStars, GetStars_StillOpensTheOfferwall)
{
    ASSERT_NO_FATAL_FAILURE(ShowTheMessage());
    Press("noBtn");
    json state = State();
    EXPECT_EQ(state["tip"]["shown"], false);
    EXPECT_EQ(state["ads"]["showing"], "offerwall");
    EXPECT_EQ(state["panels"]["OfferwallListPanel"], false);
}

TEST_F(NotEnoughStars, OtherMessages_OutliveTheBoxList)
{
    StartAtTable();
    Press("OpenPlatformListPanelBtn");
    Wait(0.5);
    UIManager::Instance->OpenTipPanel("Ad not ready", false);
    Press("OnBackBtnEvent");
    json tip = State()["tip"];
    EXPECT_EQ(tip["shown"], true) << "only the list's own message goes with it";
    EXPECT_EQ(tip["text"], "Ad not ready");
}
