/*
 * Checks what the player sees and keeps when the store cannot be written or read. The first test
 * makes a memory store refuse its flushes, then lets them succeed again, and compares the shown
 * balance, the tip and the stored keys at each stage. The second puts a damaged player.db in the
 * data folder and starts the game on it twice. Start builds the session for both, and the folder
 * outlasts a restart.
 */
#include "GameSession.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using nlohmann::json;

namespace {

// The headless game in-process, on a store in memory whose writes a test can make fail as a full
// disk would, or on the real store file in a temporary data folder.
class StoreFailure : public ::testing::Test {
protected:
    void TearDown() override { session.reset(); }

    void Start(bool memoryStore)
    {
        // The old session ends before the next is built, so two never run on the same data folder
        // at once.
        session.reset();
        GameSession::Options options = GameSession::Fresh(7, memoryStore, dataDir, "error");
        session = std::make_unique<GameSession>(options);
        ASSERT_TRUE(session->Started());
    }

    json Send(const json& command) { return session->Send(command); }
    json Do(const json& command) { return session->Do(command); }
    json State() { return Do({ { "op", "state" } }); }
    void Wait(double s) { Do({ { "op", "wait" }, { "s", s } }); }

    // Declared before the session, so it is destroyed after it.
    TestFolder dataDir { "storefail" };
    std::unique_ptr<GameSession> session;
};

TEST_F(StoreFailure, FullDisk_ShowsOnlyWhatIsSavedTellsThePlayerAndPaysTheGiftWhenSpaceReturns)
{
    Start(true);
    auto& store = dynamic_cast<engine::MemoryStore&>(engine::PlayerPrefs::Store());
    store.SetFolder(dataDir);
    Wait(2.1);
    Wait(6.5);
    Do({ { "op", "press" }, { "button", "playBtn" } });
    // Flushes begin to fail just before the close button, so the gift is the write that gets
    // refused.
    store.SetFlushFails(true);
    Do({ { "op", "press" }, { "button", "f_OnCloseBtn" } });
    Wait(4);
    json state = State();
    EXPECT_EQ(state["menu"]["cashText"], "0") << "no balance is shown that was never saved";
    EXPECT_EQ(state["store"].value("SO_Cash", 0), 0);
    EXPECT_EQ(state["tip"]["shown"], true);
    EXPECT_NE(state["tip"]["text"].get<std::string>().find(dataDir.Path().string()), std::string::npos)
        << state["tip"].dump();

    // The whole store is compared, which catches a leftover SO_Gold of 77 as well as a change to
    // another key.
    json before = state["store"];
    json reply = Send({ { "op", "set_store" }, { "key", "SO_Gold" }, { "int", 77 } });
    EXPECT_EQ(reply["ok"], false);
    EXPECT_EQ(State()["store"], before) << "a refused write is rolled back in memory too";

    store.SetFlushFails(false);
    // No button is pressed here: the game must pay the gift by itself. The store holds 5000 where
    // the menu shows 50.
    Wait(6);
    state = State();
    EXPECT_EQ(state["store"]["SO_Cash"], 5000) << "the gift is paid once the disk takes it";
    EXPECT_EQ(state["menu"]["cashText"], "50");
    EXPECT_FALSE(state["store"].contains("SO_PendingCredits"));
}

TEST_F(StoreFailure, DamagedStore_IsToldOnceNamingTheCopyKeptAside)
{
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the game opens it.
    std::ofstream(dataDir / "player.db", std::ios::binary)
        << std::string("not a saved game at all ") + std::string(4096, '#');
    Start(false);
    Wait(2.2);
    Do({ { "op", "frames" }, { "n", 2 } });
    json tip = State()["tip"];
    EXPECT_EQ(tip["shown"], true);
    EXPECT_NE(tip["text"].get<std::string>().find("player.db.corrupt-1"), std::string::npos) << tip.dump();
    EXPECT_TRUE(std::filesystem::exists(dataDir / "player.db.corrupt-1"));

    // Same folder again: the damaged file was put aside by the first start, so there is nothing
    // left to tell.
    Start(false);
    Wait(2.2);
    Do({ { "op", "frames" }, { "n", 2 } });
    EXPECT_EQ(State()["tip"]["shown"], false) << "told once, not at every start";
}

} // namespace
