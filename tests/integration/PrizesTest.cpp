#include "GameSession.h"
#include "RewardsDriver.h"
#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/SaveManager.h"
#include "data/TableManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "rewards/GiveawaysPanel.h"
#include "shell/UIManager.h"
#include "table/CardController.h"
#include "table/CountTime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

using nlohmann::json;

namespace {

// The giveaway board, the prize pop-up and the key boxes in the headless game, driven through the
// automation protocol. The prize table is rigged in memory so every piece drawn is "dyson" (3 for the
// first piece, 1 after that, 10 to complete it).
class Prizes : public RewardsDriver {
protected:
    void SetUp() override { Start(::testing::TempDir(), true); }

    void Start(const std::filesystem::path& dataDir, bool memoryStore)
    {
        GameSession::Options options = GameSession::With(7, memoryStore);
        options.logLevel = "warn";
        options.dataDir = dataDir;
        ASSERT_NO_FATAL_FAILURE(StartAtTable(options, 1));
        RigPieces();
    }

    static void RigPieces()
    {
        auto& pieces = TableManager::Instance().piecesList;
        pieces = { { .type = "dyson", .weight = 10, .num = 1, .first = 3, .max = 10 },
            { .type = "lv", .weight = 1, .num = 1, .first = -1, .max = 20 } };
        TableManager::Instance().ResetWeight();
    }

    void SetStore(const std::string& key, int value)
    {
        Do({ { "op", "set_store" }, { "key", key }, { "int", value } });
    }
    json State() { return Do({ { "op", "state" } }); }
    json PrizeState() { return State()["economy"]["prizes"]; }
    json BoardState() { return PrizeState()["board"]; }
    json BoxState() { return PrizeState()["boxPanel"]; }
    void Screenshot(const std::string& name)
    {
        // A screenshot never replaces a file, so the last run's picture goes first.
        std::string path = ::testing::TempDir() + "prizes-" + name + ".png";
        std::filesystem::remove(path);
        Do({ { "op", "screenshot" }, { "path", path } });
    }
    [[nodiscard]] static GiveawaysPanel& Board()
    {
        return *UIManager::Instance->GiveawaysPanel->GetComponent<GiveawaysPanel>();
    }
    // Closes the prize pop-up once it has slid into place.
    void ClosePopUp()
    {
        Wait(0.5);
        Press("PiecesPanel/OnCloseBtn");
        EXPECT_FALSE(PanelShown("PiecesPanel"));
    }
    // Opens a box and closes the prize pop-up it brings.
    void OpenBox(int box)
    {
        Press("Box" + std::to_string(box) + "/OnOpenBtn");
        Frames(1);
        if (PanelShown("PiecesPanel"))
            ClosePopUp();
    }
    // The table's own win; then the victory panel, the wheel on keys and the result panel's payout.
    void WinKeys(int keys)
    {
        RigWheel(3, "keys", keys);
        ASSERT_TRUE(CountTime::instance);
        CountTime::instance->lastSecond = 300;
        CardController::instance->win();
        ASSERT_GE(FramesUntil([&] { return PanelShown("VictoryPanel"); }, 120), 0);
        Do({ { "op", "seed" }, { "n", 3 } });
        Press("VictoryPanel/OnGetButton");
        ASSERT_GE(FramesUntil([&] { return PanelShown("ResultPanel"); }), 0);
        Wait(1.05);
        Press("noThanksButton");
    }
};

TEST_F(Prizes, Board_FiveStaminaGiveOneLockedDrawThenTheTipWithoutAVideo)
{
    SetStore("SO_HP_Key", 5);
    Press("OnGiveawaysPanel");
    json board = BoardState();
    ASSERT_EQ(board["shown"], true);
    EXPECT_EQ(board["hpText"], "5");
    EXPECT_EQ(board["slots"].size(), 12u);

    int pieces = SaveManager::Pieces_Dyson();
    Press("drawBtn");
    EXPECT_EQ(State()["ads"]["rewardedRequests"], 1);
    // Both buttons stay locked from the press to the reveal, frame by frame.
    int lockedFrames = FramesUntil([&] {
        const GiveawaysPanel& b = Board();
        bool locked = !b.drawBtn->Interactable() && !b.backBtn->Interactable();
        return !locked;
    });
    ASSERT_GT(lockedFrames, 0);
    // A 1 s video, 0.5 s, 3.3 s of pace, steps of 0.6 s to the winning slot and 1 s to the reveal.
    double seconds = lockedFrames / 60.0;
    EXPECT_GE(seconds, 1 + 0.5 + 3.3 + 1 - 0.1);
    EXPECT_LE(seconds, 1 + 0.5 + 3.3 + 12 * 0.6 + 1 + 0.2);

    board = BoardState();
    EXPECT_EQ(board["hpText"], "0");
    EXPECT_EQ(State()["store"]["SO_HP_Key"], 0);
    EXPECT_EQ(board["haloIndex"], board["rewardIndex"]);
    EXPECT_EQ(board["slots"][board["rewardIndex"].get<size_t>()], "chosen");
    EXPECT_EQ(board["revealed"], "dyson");
    json prizes = PrizeState();
    EXPECT_EQ(prizes["piecesPanel"]["shown"], true);
    EXPECT_EQ(prizes["piecesPanel"]["icon"], "dyson");
    EXPECT_EQ(State()["economy"]["lastPiecesItem"], "dyson");
    EXPECT_EQ(SaveManager::Pieces_Dyson(), pieces) << "the board's reveal credits nothing";
    Wait(0.6);
    Screenshot("board-reveal");
    ClosePopUp();

    Press("drawBtn");
    json tip = BoardState()["tip"];
    EXPECT_EQ(tip["shown"], true);
    EXPECT_EQ(tip["text"], "体力不足");
    EXPECT_EQ(State()["ads"]["rewardedRequests"], 1) << "no video without stamina";
    EXPECT_EQ(BoardState()["drawBtn"], true);
    Wait(0.5);
    EXPECT_EQ(BoardState()["tip"]["shown"], false);
}

TEST_F(Prizes, Board_UnearnedVideoSpendsNoStaminaAndUnlocksBothButtons)
{
    SetStore("SO_HP_Key", 50);
    Do({ { "op", "ads" }, { "rewarded", "skip" } });
    Press("OnGiveawaysPanel");
    Press("drawBtn");
    EXPECT_EQ(BoardState()["drawBtn"], false);
    ASSERT_GE(FramesUntil([&] { return Board().drawBtn->Interactable(); }, 60 * 5), 0);
    Wait(1);
    json board = BoardState();
    EXPECT_EQ(board["backBtn"], true);
    EXPECT_EQ(board["hpText"], "50");
    EXPECT_EQ(board["drawing"], false);

    // With a video earned the draw runs; mid-draw the ring shows one highlighted slot.
    Do({ { "op", "ads" }, { "rewarded", "earn" } });
    Press("drawBtn");
    Wait(1 + 0.5 + 2);
    board = BoardState();
    EXPECT_EQ(board["drawing"], true);
    EXPECT_EQ(std::count(board["slots"].begin(), board["slots"].end(), "chosen"), 1);
    Screenshot("board-mid-draw");
    Press("backBtn");
    EXPECT_EQ(BoardState()["shown"], true) << "the board cannot be left during a draw";
}

TEST_F(Prizes, Board_CountdownReadsDaysHoursMinutesAndCountersFollowTheirPrize)
{
    TableManager::Instance().piecesList.front().max = 10;
    SetStore("SO_Pieces_Dyson", 3);
    Press("OnGiveawaysPanel");
    json counter = PrizeState()["counters"]["dyson"];
    EXPECT_EQ(counter["text"], "(3/10)");
    EXPECT_NEAR(counter["bar"].get<double>(), 0.3, 1e-6);
    EXPECT_EQ(PrizeState()["counters"].size(), 10u);
    EXPECT_EQ(PrizeState()["counters"]["sonytv"]["text"], "(0/-1)") << "a prize without a table row";

    for (auto [before, text] : { std::pair { 604801, "7d:00:00" }, { 3600, "0d:00:59" } }) {
        DataManager::Instance().giveaways7DayCountDown = before;
        ASSERT_GE(
            FramesUntil(
                [before = before] { return DataManager::Instance().giveaways7DayCountDown < before; }, 70),
            0);
        EXPECT_EQ(BoardState()["time"], text) << before;
    }
    Screenshot("board-counters");

    // A prize of another type does not refresh the counter; the end of the period clears it.
    SetStore("SO_Pieces_Dyson", 4);
    DataManager::Instance().AddPiecesNum("lv", 1);
    EXPECT_EQ(PrizeState()["counters"]["dyson"]["text"], "(3/10)");
    DataManager::Instance().giveaways7DayCountDown = 1;
    Wait(1.1);
    counter = PrizeState()["counters"]["dyson"];
    EXPECT_EQ(counter["text"], "(0/10)");
    EXPECT_EQ(counter["bar"], 0.0);
    EXPECT_EQ(BoardState()["time"], "7d:00:00");
}

TEST_F(Prizes, Boxes_FromTheMenuKeysThreeBoxesAVideoForThreeMoreThenOnlyClose)
{
    int closes = 0;
    auto counting = EventUtil::Connect<EventEnum::CLOSE_BOX_PANEL>([&] { ++closes; });
    Press("OnKeysBtn");
    EXPECT_EQ(State()["panels"]["BoxPanel"], false) << "no keys, no boxes";

    SetStore("SO_Keys", 2);
    Press("OnKeysBtn");
    json state = State();
    EXPECT_EQ(state["panels"]["BoxPanel"], true);
    EXPECT_EQ(state["store"]["SO_Keys"], 0);
    EXPECT_EQ(state["economy"]["IsOpenBoxPanel"], true);
    EXPECT_EQ(BoxState()["keysText"], "keys: 3");

    for (int box = 1; box <= 3; ++box) {
        Press("Box" + std::to_string(box) + "/OnOpenBtn");
        Frames(1);
        EXPECT_EQ(State()["panels"]["PiecesPanel"], true);
        EXPECT_EQ(SaveManager::Pieces_Dyson(), 2 + box) << "box " << box << " credits one piece draw";
        if (box == 3) {
            Wait(0.6);
            Screenshot("boxes-pop-up");
        }
        ClosePopUp();
    }
    json boxes = BoxState();
    EXPECT_EQ(boxes["keysText"], "keys: 0");
    EXPECT_EQ(boxes["open"], json::parse("[true,true,true,false,false,false,false,false,false]"));
    EXPECT_EQ(boxes["prizes"][0], "dyson");
    Screenshot("boxes-three-open");

    Press("Box4/OnOpenBtn");
    json tip = State()["tip"];
    EXPECT_EQ(tip["shown"], true);
    EXPECT_EQ(tip["text"], "Insufficient keys");
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 5);
    EXPECT_EQ(BoxState()["open"][3], false);
    Wait(3.1);

    for (int round = 0; round < 2; ++round) {
        Press("KeysButton");
        ASSERT_GE(FramesUntil([&] { return DataManager::Instance().boxKeys == 3; }, 60 * 5), 0);
        EXPECT_EQ(BoxState()["keysText"], "keys: 3");
        for (int box = 4 + 3 * round; box < 7 + 3 * round; ++box)
            OpenBox(box);
    }
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 11);
    boxes = BoxState();
    EXPECT_EQ(boxes["open"], json::parse("[true,true,true,true,true,true,true,true,true]"));
    EXPECT_EQ(boxes["KeysButton"], false);
    EXPECT_EQ(boxes["NoButton"], false);
    EXPECT_EQ(boxes["CloseButton"], true);
    Screenshot("boxes-all-open");

    EXPECT_EQ(closes, 0);
    Press("CloseButton");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(State()["panels"]["BoxPanel"], false);
    EXPECT_EQ(State()["economy"]["IsOpenBoxPanel"], false);
}

// A full disk: the box's prize is shown, kept, and counted once the disk takes writes again.
TEST_F(Prizes, Boxes_PrizeShownOnAFullDiskIsPaidWhenSpaceReturns)
{
    SetStore("SO_Keys", 1);
    Press("OnKeysBtn");
    ASSERT_TRUE(PanelShown("BoxPanel"));
    auto& store = dynamic_cast<engine::MemoryStore&>(engine::PlayerPrefs::Store());
    store.SetFlushFails(true);
    Press("Box1/OnOpenBtn");
    Frames(1);
    EXPECT_TRUE(PanelShown("PiecesPanel"));
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 0) << "nothing is counted that is not saved";
    ClosePopUp();
    Wait(6);
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 0);

    store.SetFlushFails(false);
    Wait(6);
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 3);
    Wait(6);
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 3) << "paid once";
}

TEST_F(Prizes, Chain_WonGameKeysPrizeReachesTheBoxesThenTheNextDeal)
{
    WinKeys(2);
    ASSERT_GE(FramesUntil([&] { return SaveManager::Keys() == 2; }, 60 * 5), 0);
    // The keys show in the menu bar for a moment before the boxes take them.
    EXPECT_FALSE(PanelShown("BoxPanel"));
    EXPECT_GE(FramesUntil([&] { return PanelShown("BoxPanel"); }, 60), 30);
    json state = State();
    EXPECT_EQ(state["panels"]["ResultPanel"], false) << "the result panel waits hidden";
    EXPECT_EQ(state["store"]["SO_Keys"], 0);
    EXPECT_EQ(BoxState()["keysText"], "keys: 3");

    // The old switchboard is gone once the next deal has loaded (its memory may be reused).
    engine::Ref<UIManager> board = UIManager::Instance;
    for (int box : { 2, 5, 8 })
        OpenBox(box);
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 5);
    Press("NoButton");
    int toNextDeal = FramesUntil([&] { return !board && UIManager::Instance; }, 120);
    EXPECT_NEAR(toNextDeal, 60, 2) << "the result panel's payout goes on to the next deal";
    Wait(2);
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 5);
    EXPECT_EQ(SaveManager::Keys(), 0);
    EXPECT_EQ(State()["panels"]["BoxPanel"], false);
}

// Where the chain is cut by kill -9, and what the store must hold after the restart.
struct KillPoint {
    const char* name;
    int boxesOpened; // -1: killed before the box panel took the keys
};

void PrintTo(const KillPoint& point, std::ostream* out)
{
    *out << point.name;
}

class PrizesKill
    : public Prizes
    , public ::testing::WithParamInterface<KillPoint> {
protected:
    void SetUp() override { }
};

// The chain runs in a child process with the store in a file and kills itself; the parent then starts
// the game again on the same data folder and finds every credited piece exactly once.
TEST_P(PrizesKill, Chain_SurvivesKillNineWithoutAPieceCreditedTwice)
{
    // An emulated cross build cannot start the test program again from inside, so there the child is
    // forked as the test stands; no game has started in it yet.
    GTEST_FLAG_SET(death_test_style, std::string_view(LK_PROGRAM_EMULATOR).empty() ? "threadsafe" : "fast");
    const KillPoint point = GetParam();
    std::filesystem::path dataDir = Env("LK_PRIZES_KILL_DIR");
    if (dataDir.empty()) {
        dataDir = std::filesystem::path(::testing::TempDir())
            / ("lk-prizes-kill-" + std::to_string(::getpid()) + "-" + point.name);
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        ::setenv("LK_PRIZES_KILL_DIR", dataDir.c_str(), 1);
    }
    EXPECT_EXIT(
        {
            Start(dataDir, false);
            WinKeys(2);
            FramesUntil([&] { return SaveManager::Keys() == 2; }, 60 * 5);
            if (point.boxesOpened >= 0) {
                FramesUntil([&] { return PanelShown("BoxPanel"); }, 60);
                for (int box = 1; box <= point.boxesOpened; ++box)
                    OpenBox(box);
            }
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    ::unsetenv("LK_PRIZES_KILL_DIR");

    Start(dataDir, false);
    int pieces = point.boxesOpened <= 0 ? 0 : 2 + point.boxesOpened;
    EXPECT_EQ(SaveManager::Pieces_Dyson(), pieces);
    EXPECT_EQ(SaveManager::Keys(), point.boxesOpened < 0 ? 2 : 0) << "keys not yet spent are kept";
    Wait(3);
    EXPECT_EQ(SaveManager::Pieces_Dyson(), pieces) << "nothing is paid again after the restart";
    session.reset();
    std::filesystem::remove_all(dataDir);
}

INSTANTIATE_TEST_SUITE_P(Points, PrizesKill,
    ::testing::Values(KillPoint { "KeysLanded", -1 }, KillPoint { "BoxesEntered", 0 },
        KillPoint { "OneBox", 1 }, KillPoint { "ThreeBoxes", 3 }),
    [](const ::testing::TestParamInfo<KillPoint>& info) { return std::string(info.param.name); });

} // namespace
