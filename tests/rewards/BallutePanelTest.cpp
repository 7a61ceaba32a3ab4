/*
 * Checks that a rewarded video pays its prize exactly once, whether it is answered twice, late, or
 * after the panel has gone. Each request leaves its callback in `answers`, and the tests call
 * these by hand in the order they need. The last test makes the store refuse to flush and follows
 * the prize through RewardLedger until it is paid.
 */
#include "rewards/BallutePanel.h"

#include "RewardsFixture.h"
#include "data/RewardLedger.h"
#include "data/SaveManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"

#include <functional>
#include <vector>

namespace {

using engine::GameObject;

// The balloon reward with a video whose answer the test gives by hand, on a one-prize table.
class BallutePanelTest : public RewardsFixture {
protected:
    BallutePanelTest()
    {
        // With a single row the draw can only give dyson, and its first amount of 5 differs from
        // the later amount of 1, so the balance shows which one was paid.
        TableManager::Instance().piecesList
            = { { .type = "dyson", .weight = 1, .num = 1, .first = 5, .region = 1 } };
        panelObject = GameObject::Create("BallutePanel");
        panel = panelObject->AddComponent<BallutePanel>();
        // All callbacks are kept, not just the latest, so an old video can still be answered after
        // a new one has started.
        panel->showRewardedAd = [this](std::function<void(bool)> onDone) {
            asked.push_back("ShowRewardedAd");
            answers.push_back(std::move(onDone));
        };
        panel->openPiecesPanel = [this] { asked.push_back("OpenPiecesPanel"); };
    }

    [[nodiscard]] bool PanelGone() const { return !panelRef.get(); }

    GameObject* panelObject = nullptr;
    BallutePanel* panel = nullptr;
    // Set by the tests that ask PanelGone. Unlike the raw panelObject, it can still be asked once
    // the object has been destroyed.
    engine::Ref<GameObject> panelRef;
    std::vector<std::function<void(bool)>> answers;
};

TEST_F(BallutePanelTest, Ballute_EarnedVideoPaysOneDrawEvenWhenAnsweredTwice)
{
    panelRef = panelObject;
    panel->OnOpenAD();
    panel->OnOpenAD();
    ASSERT_EQ(answers.size(), 1u) << "one video at a time";
    answers[0](true);
    answers[0](true);
    engine.Step();
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 5) << "the first piece of a prize counts as its first amount";
    EXPECT_EQ(asked, (std::vector<std::string> { "ShowRewardedAd", "OpenPiecesPanel" }));
    EXPECT_TRUE(PanelGone());
}

TEST_F(BallutePanelTest, Ballute_UnearnedVideoLeavesThePanelForAnotherTry)
{
    panelRef = panelObject;
    panel->OnOpenAD();
    answers[0](false);
    engine.Step();
    EXPECT_FALSE(PanelGone());
    EXPECT_FALSE(panel->IsWaiting());
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 0);

    // The unearned answer ended the wait, so this press must start a second video instead of being
    // ignored like a press during a running one.
    panel->OnOpenAD();
    ASSERT_EQ(answers.size(), 2u);
    // The first video was settled by its first answer; a late one pays nothing.
    answers[0](true);
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 0);
    EXPECT_FALSE(PanelGone());
    answers[1](true);
    engine.Step();
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 5);
    EXPECT_TRUE(PanelGone());
}

TEST_F(BallutePanelTest, Ballute_VideoWatchedAfterTheSceneWentIsStillPaidOnce)
{
    panel->OnOpenAD();
    GameObject::Destroy(panelObject);
    // The panel is gone before the answer comes, so the payment must not need anything that
    // belonged to it.
    engine.Step();
    answers[0](true);
    answers[0](true);
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 5);
}

} // namespace

namespace {

// The prize for a watched video is shown at once; on a full disk it is kept and paid later, never lost.
TEST_F(BallutePanelTest, Ballute_PrizeTheDiskRefusesIsPaidOnceItTakesWritesAgain)
{
    // A cast to a reference throws if the store is of another type, which ends the test before it
    // can run against the wrong store.
    auto& store = dynamic_cast<engine::MemoryStore&>(engine::PlayerPrefs::Store());
    store.SetFlushFails(true);
    panel->OnOpenAD();
    answers[0](true);
    engine.Step();
    EXPECT_EQ(asked, (std::vector<std::string> { "ShowRewardedAd", "OpenPiecesPanel" }));
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 0);
    EXPECT_TRUE(RewardLedger::HasWaiting());

    // The store has to accept writes before the ledger is settled; only then does the waiting
    // prize reach the balance and leave the ledger.
    store.SetFlushFails(false);
    RewardLedger::SettleWaiting();
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 5);
    EXPECT_FALSE(RewardLedger::HasWaiting());
}

} // namespace
