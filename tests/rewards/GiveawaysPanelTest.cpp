/*
 * Runs the GiveawaysPanel draw in simulated time, from the video through the stamina cost and the
 * changing pace of the highlight to the stop on the winning slot and the reveal. The fixture shows
 * the board with 100 stamina and runs one step, so tests start with the draw button bound. Its
 * video hook answers at once with `videoEarns`, and one test swaps in HeldVideo to answer late.
 * Both buttons being usable again marks the end of a draw.
 */
#include "rewards/GiveawaysPanel.h"

#include "PrizeFixture.h"
#include "data/EventUtil.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

class GiveawaysPanelTest : public PrizeFixture {
protected:
    GiveawaysPanelTest()
    {
        boardObject = GameObject::Create("GiveawaysPanel");
        boardObject->SetActive(false);
        board = boardObject->AddComponent<GiveawaysPanel>();
        board->backBtn = MakeButton(*boardObject, "backBtn");
        board->drawBtn = MakeButton(*boardObject, "drawBtn");
        board->hpText = MakeText(*boardObject, "hpText");
        board->time = MakeText(*boardObject, "time");
        board->tipText = Child(*boardObject, "tipText");
        tipLabel = MakeText(*Child(*board->tipText, "Panel"), "Text");
        // Each state has its own sprite object, so comparing pointers is enough to tell what a
        // slot is showing.
        board->defaultSprite = normal;
        board->chosenSprite = chosen;
        board->boxSprite = covered;
        for (int i = 0; i < 12; ++i) {
            GameObject* slot = Child(*boardObject, "Slot" + std::to_string(i));
            // A slot has two pictures: its own image carries the highlight, and the child "Image"
            // carries the cover or the revealed prize.
            slot->AddComponent<engine::Image>()->sprite = normal;
            Child(*slot, "Image")->AddComponent<engine::Image>()->sprite = covered;
            board->rewardTransArr.push_back(&slot->transform());
        }
        board->calls = {
            .showRewardedAd =
                [this](const std::function<void(bool)>& onDone) {
                    asked.push_back("ShowRewardedAd");
                    // The answer arrives before the request returns, so the panel must cope with a
                    // callback that runs inside its own call.
                    onDone(videoEarns);
                },
            .openPiecesPanel = [this] { asked.push_back("OpenPiecesPanel"); },
            .piecesIcon = [this](std::string_view type) { return type == "dyson" ? dyson : nullptr; },
        };
        SaveManager::HP(100);
        boardObject->SetActive(true);
        // The board binds its draw button when it first starts.
        engine.Step();
    }

    // Not the opposite of Unlocked: a board with just one usable button fails both checks.
    [[nodiscard]] bool Locked() const
    {
        return !board->drawBtn->Interactable() && !board->backBtn->Interactable();
    }
    [[nodiscard]] bool Unlocked() const
    {
        return board->drawBtn->Interactable() && board->backBtn->Interactable();
    }
    [[nodiscard]] bool TipShown() const { return board->tipText->ActiveSelf(); }
    [[nodiscard]] int ChosenSlots() const
    {
        int chosenCount = 0;
        for (auto* slot : board->rewardTransArr)
            chosenCount += slot->gameObject().GetComponent<engine::Image>()->sprite == chosen;
        return chosenCount;
    }
    // Goes through the button's click event, so the binding made at start is tested too.
    void PressDraw() { board->drawBtn->onClick.Invoke(); }

    GameObject* boardObject = nullptr;
    GiveawaysPanel* board = nullptr;
    engine::Text* tipLabel = nullptr;
    std::shared_ptr<engine::Sprite> normal = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> chosen = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> covered = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> dyson = std::make_shared<engine::Sprite>();
};

TEST(GiveawaysTimeText, GiveawaysPanel_TimeTextShowsDaysHoursAndMinutes)
{
    // Leftover seconds are dropped, not rounded: 3599 s is 59 minutes and 59 seconds and reads
    // "0d:00:59". Hours and minutes are padded to two digits, days are not, and a negative time
    // reads as zero.
    const std::pair<int64_t, const char*> cases[]
        = { { 604800, "7d:00:00" }, { 3599, "0d:00:59" }, { 6 * 86400 + 5 * 3600 + 9 * 60 + 59, "6d:05:09" },
              { 86399, "0d:23:59" }, { 36000, "0d:10:00" }, { 0, "0d:00:00" }, { -5, "0d:00:00" } };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(GiveawaysPanel::TimeText(seconds), text) << seconds;
}

TEST_F(GiveawaysPanelTest, GiveawaysPanel_ShowingWritesStaminaAndTimeAndFollowsTheirEvents)
{
    EXPECT_EQ(board->hpText->GetText(), "100");
    DataManager::Instance().giveaways7DayCountDown = 3599;
    EventUtil::Send<EventEnum::UPDATE_COUNT_DOWN>();
    EXPECT_EQ(board->time->GetText(), "0d:00:59");
    // Writing the balance is enough; the test sends no event of its own here.
    SaveManager::HP(40);
    EXPECT_EQ(board->hpText->GetText(), "40") << "the stamina event rewrites the balance";

    boardObject->SetActive(false);
    DataManager::Instance().giveaways7DayCountDown = 604800;
    EventUtil::Send<EventEnum::UPDATE_COUNT_DOWN>();
    EXPECT_EQ(board->time->GetText(), "0d:00:59") << "a hidden board does not listen";
    boardObject->SetActive(true);
    // Showing the board reads the current countdown again, which makes up for the event missed
    // while it was hidden.
    EXPECT_EQ(board->time->GetText(), "7d:00:00");
}

TEST_F(GiveawaysPanelTest, GiveawaysPanel_DrawRunsItsPaceStopsOnTheWinningSlotAndRevealsWithoutCrediting)
{
    PressDraw();
    EXPECT_TRUE(Locked());
    EXPECT_EQ(asked, (std::vector<std::string> { "ShowRewardedAd" }));
    engine.RunFor(0.45);
    EXPECT_EQ(SaveManager::HP(), 100) << "the stamina goes half a second after the video";
    // Measured from the 0.45 s already run, so the two parts together should come to 0.5 s. A draw
    // costs 5, taking 100 to 95.
    double spent = SecondsUntil([&] { return SaveManager::HP() == 95; }, 0.1);
    EXPECT_NEAR(0.45 + spent, 0.5, 0.02);
    EXPECT_EQ(board->hpText->GetText(), "95");

    // The pace: down to a step of 0.1 s, a hold, then up to 0.6 s, 3.3 s in all.
    double fastest = SecondsUntil([&] { return board->RewardTime() < 0.15f; });
    EXPECT_NEAR(fastest, 0.7, 0.05);
    // Counted from the moment the stamina went, so the 0.7 s to the fastest step is added before
    // comparing with 3.3 s.
    double winning = SecondsUntil([&] { return board->DrawWinning(); });
    EXPECT_NEAR(fastest + winning, 3.3, 0.05);
    EXPECT_NEAR(board->RewardTime(), 0.6f, 1e-4);
    EXPECT_TRUE(Locked());

    // Steps of 0.6 s until the winning slot, which stays highlighted.
    int steps = 0;
    int halo = board->HaloIndex();
    double stopped = SecondsUntil([&] {
        if (board->HaloIndex() != halo) {
            halo = board->HaloIndex();
            ++steps;
        }
        return !board->IsDrawing();
    });
    // A negative time would mean that the draw did not stop while it was being watched.
    ASSERT_GE(stopped, 0);
    // From any position the winning slot is at most one lap away: 12 slots at 0.6 s make 7.2 s,
    // with 0.1 s of slack.
    EXPECT_LE(stopped, 12 * 0.6 + 0.1);
    EXPECT_EQ(board->HaloIndex(), board->RewardIndex());
    EXPECT_EQ(ChosenSlots(), 1);
    EXPECT_TRUE(Locked()) << "locked until the reveal";

    // The amount is noted before the reveal, to be compared afterwards.
    int dysonHeld = DataManager::Instance().GetPiecesAmount("dyson");
    double reveal = SecondsUntil([&] { return Unlocked(); });
    EXPECT_NEAR(reveal, 1.0, 0.05);
    EXPECT_EQ(asked.back(), "OpenPiecesPanel");
    ASSERT_TRUE(DataManager::Instance().lastPiecesItem);
    EXPECT_EQ(DataManager::Instance().lastPiecesItem->type, "dyson");
    auto* picture = board->rewardTransArr[static_cast<size_t>(board->RewardIndex())]->Find("Image");
    EXPECT_EQ(picture->gameObject().GetComponent<engine::Image>()->sprite, dyson);
    EXPECT_EQ(board->RevealedSlot(), board->RewardIndex());
    EXPECT_EQ(DataManager::Instance().GetPiecesAmount("dyson"), dysonHeld) << "the reveal credits nothing";

    // The next draw covers the revealed prize again.
    PressDraw();
    // Just past the half-second delay after the video, when the new draw has begun. -1 stands for
    // no revealed slot.
    engine.RunFor(0.55);
    EXPECT_EQ(picture->gameObject().GetComponent<engine::Image>()->sprite, covered);
    EXPECT_EQ(board->RevealedSlot(), -1);
}

TEST_F(GiveawaysPanelTest, GiveawaysPanel_FiveStaminaGiveOneDrawThenTheTipAndNoVideo)
{
    // Exactly the price of one draw: a balance equal to the cost is enough, and what remains is 0.
    SaveManager::HP(5);
    PressDraw();
    ASSERT_GE(SecondsUntil([&] { return Unlocked(); }), 0);
    EXPECT_EQ(SaveManager::HP(), 0);
    EXPECT_EQ(board->hpText->GetText(), "0");

    // Clears the first draw's entries, so an empty log proves that the refused press asked for
    // nothing.
    asked.clear();
    PressDraw();
    EXPECT_TRUE(asked.empty()) << "no video is asked for";
    EXPECT_TRUE(Unlocked());
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(tipLabel->GetText(), "体力不足");
    // Checks at 0.45 s and 0.55 s bracket the half second for which the tip stays up.
    engine.RunFor(0.45);
    EXPECT_TRUE(TipShown());
    engine.RunFor(0.1);
    EXPECT_FALSE(TipShown());
}

TEST_F(GiveawaysPanelTest, GiveawaysPanel_UnearnedVideoSpendsNothingAndUnlocksBothButtons)
{
    videoEarns = false;
    PressDraw();
    EXPECT_TRUE(Unlocked());
    // Longer than the half-second delay before the cost is taken, so a draw started by mistake
    // would show in the balance.
    engine.RunFor(1);
    EXPECT_EQ(SaveManager::HP(), 100);
    EXPECT_FALSE(board->IsDrawing());
}

TEST_F(GiveawaysPanelTest, GiveawaysPanel_ClickOnAPrizeAsksToCollectMoreForHalfASecond)
{
    board->OnClickP();
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(tipLabel->GetText(), "You need to collect more");
    engine.RunFor(0.3);
    // A second tap shows its message for a full half second again.
    board->OnClickP();
    // It is now 0.6 s since the first tap, past its half second, but 0.3 s since the second. The
    // tip stays up only if the second tap restarted the time; at 0.55 s after that tap it must be
    // gone.
    engine.RunFor(0.3);
    EXPECT_TRUE(TipShown());
    engine.RunFor(0.25);
    EXPECT_FALSE(TipShown());
}

TEST_F(GiveawaysPanelTest, GiveawaysPanel_VideoEndingAfterTheBoardClosedStartsNoDraw)
{
    board->calls.showRewardedAd = HeldVideo();
    PressDraw();
    // The board closes while the video is still running, so the earned answer reaches a hidden
    // board.
    board->OnCloseBtn();
    heldVideo(true);
    engine.RunFor(5);
    EXPECT_EQ(SaveManager::HP(), 100) << "no stamina for a draw the player cannot see";
    boardObject->SetActive(true);
    EXPECT_TRUE(Unlocked());
    EXPECT_FALSE(board->IsDrawing());
}

TEST_F(GiveawaysPanelTest, GiveawaysPanel_DrawCutShortByHidingLeavesAUsableBoard)
{
    PressDraw();
    // Two seconds land in the middle of the draw: the stamina went at 0.5 s and the pace runs for
    // 3.3 s after that.
    engine.RunFor(2);
    ASSERT_TRUE(board->IsDrawing());
    boardObject->SetActive(false);
    engine.RunFor(1);
    boardObject->SetActive(true);
    EXPECT_TRUE(Unlocked());
    EXPECT_FALSE(board->IsDrawing());
    // Sampled after the board is shown again, to prove that the interrupted run does not carry on.
    int halo = board->HaloIndex();
    engine.RunFor(1);
    EXPECT_EQ(board->HaloIndex(), halo) << "no highlight runs on";

    PressDraw();
    EXPECT_GE(SecondsUntil([&] { return Unlocked(); }), 0) << "a new draw runs to its reveal";
    // Two draws at 5 each: the one cut short keeps its cost and is not refunded.
    EXPECT_EQ(SaveManager::HP(), 90);
}

} // namespace
