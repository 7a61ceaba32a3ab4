/*
 * Plays winnable deals on a running game session and checks that the cards dealt are the ones the
 * solver proved. The table's JSON snapshot is turned into a plain TableModel, which the solver can
 * search and which can be compared with a deal rebuilt from its seed. The search runs on a worker
 * beside the session, so the fixture tests poll the snapshot in real time until a deal is ready.
 * The restart test stands outside the fixture because it starts the game twice on one data
 * directory.
 */
#include "table/WinnableDeals.h"

#include "GameSession.h"
#include "TableTestFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "table/Solver.h"
#include "table/TableModel.h"
#include "table/WinnableDealSearch.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// A budget of that many positions.
SolverBudget Nodes(size_t nodes)
{
    SolverBudget budget;
    budget.nodes = nodes;
    return budget;
}

using nlohmann::json;

// The position the table's snapshot shows, as the plain model holds it.
TableModel ModelOf(const json& table)
{
    TableModel model;
    // Appends in snapshot order, so it relies on the model's piles being empty and leaves the last
    // card of the array as the last of the pile.
    auto fill = [&](PileRef ref, const json& pile) {
        for (const json& card : pile)
            model.At(ref).cards.push_back(
                { card["rank"].get<int>(), card["suit"].get<int>(), card["faceUp"].get<bool>() });
    };
    fill({ PileKind::Stock, 0 }, table["stock"]);
    fill({ PileKind::Waste, 0 }, table["waste"]);
    // Piles are numbered from 1 but JSON arrays from 0: column 1 is read from columns[0]. The
    // foundations follow the same rule.
    for (int n = 1; n <= TableModel::kColumns; ++n)
        fill({ PileKind::Column, n }, table["columns"][n - 1]);
    for (int n = 1; n <= TableModel::kFoundations; ++n)
        fill({ PileKind::Foundation, n }, table["foundations"][n - 1]);
    return model;
}

// Rebuilds the table that a deck order leads to. Each entry is an index into a new deck: an order
// starting 3, 0 puts deck[3] first and deck[0] second. Entries must be below the deck's size, as
// the indexing is unchecked.
TableModel DealOf(const std::vector<size_t>& order)
{
    std::vector<CardFace> deck = TableModel::NewDeck();
    std::vector<CardFace> shuffled;
    shuffled.reserve(order.size());
    for (size_t i : order)
        shuffled.push_back(deck[i]);
    TableModel model;
    model.Deal(shuffled);
    return model;
}

// What a player sees of a dealt table: the columns' cards and faces and the stock's order.
void ExpectDealt(const json& table, const TableModel& deal, const std::string& what)
{
    TableModel dealt = ModelOf(table);
    for (int n = 1; n <= TableModel::kColumns; ++n)
        EXPECT_EQ(dealt.At({ PileKind::Column, n }).cards, deal.At({ PileKind::Column, n }).cards)
            << what << ", column " << n;
    // The loop below indexes both stocks by the deal's size, so unequal sizes have to stop here.
    // The assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(dealt.At({ PileKind::Stock, 0 }).cards.size(), deal.At({ PileKind::Stock, 0 }).cards.size())
        << what;
    for (size_t i = 0; i < deal.At({ PileKind::Stock, 0 }).cards.size(); ++i) {
        const CardFace& a = dealt.At({ PileKind::Stock, 0 }).cards[i];
        const CardFace& b = deal.At({ PileKind::Stock, 0 }).cards[i];
        // Unlike the columns, the stock is compared by number and material only, so a difference
        // in the face-up flag does not count.
        EXPECT_TRUE(a.number == b.number && a.material == b.material) << what << ", stock card " << i;
    }
}

// Turns a pile into the target a drag takes, its index still counted from 1. Any kind but
// Foundation comes out as a column, so a stock or waste pile must not be passed.
json Destination(PileRef pile)
{
    if (pile.kind == PileKind::Foundation)
        return { { "foundation", pile.index } };
    return { { "column", pile.index } };
}

class WinnableDealsTest : public TableTest {
protected:
    // Runs frames until the worker has a proved deal ready; the bound is only there to end a broken run.
    bool WaitUntilReady()
    {
        // With a sleep of 1 ms a try, a worker that never delivers is given at least 200 seconds
        // before the answer is false.
        for (int i = 0; i < 200'000; ++i) {
            if (Table()["winnableDeal"]["ready"] == true)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void SwitchTo(bool on)
    {
        // Goes through the stored setting, as a saved switch would, where the waiting test calls
        // SetOn on the object itself.
        Do({ { "op", "set_store" }, { "key", std::string(WinnableDeals::kStoreKey) },
            { "int", on ? 1 : 0 } });
    }
};

// The solver's own steps, played on the real table through the stock button and dragged cards, win it.
TEST_F(WinnableDealsTest, SolverSteps_WinTheRealTable)
{
    Deal(3);
    TableModel model = ModelOf(Table());
    SolverResult result = Solver::Solve(model, Nodes(1'000'000));
    ASSERT_EQ(result.verdict, SolverVerdict::Won);
    // Model and table advance together, one solver step at a time, so the first step on which they
    // differ ends the test.
    for (const SolverStep& step : result.steps) {
        if (step.kind == SolverStep::Kind::Draw) {
            PressStock();
            Frames(25);
            ASSERT_TRUE(model.Draw());
            continue;
        }
        const std::vector<CardFace>& from = model.At(step.move.from).cards;
        // Copied, not referenced, because applying the move changes the pile it comes from. In a
        // pile of 7 with a count of 3 this is index 4, the lowest of the three cards, and dragging
        // it must bring the two above it along.
        const CardFace head = from[from.size() - step.move.count];
        Drag(head.number, head.material, Destination(step.move.to), 10);
        ASSERT_TRUE(model.Apply(step.move).done);
        TableModel table = ModelOf(Table());
        ASSERT_EQ(table.At(step.move.to).cards, model.At(step.move.to).cards)
            << "the table did not take the move of the " << head.number << " of suit " << head.material;
    }
    Frames(60);
    size_t up = 0;
    json table = Table();
    for (const json& foundation : table["foundations"])
        up += foundation.size();
    EXPECT_EQ(up, TableModel::kDeckSize);
    EXPECT_EQ(Clock()["isWin"], true);
}

TEST_F(WinnableDealsTest, SwitchOn_DealsASeedTheSolverProvedAndOff_TheUsualShuffle)
{
    SwitchTo(true);
    // This deal is not checked, since it may come before any seed is proved. Once the worker
    // reports one ready, the second deal has it to take.
    Deal(5);
    ASSERT_TRUE(WaitUntilReady());
    Deal(5);
    json table = Table();
    ASSERT_TRUE(table["winnableDeal"]["provedSeed"].is_number()) << table["winnableDeal"].dump();
    auto seed = table["winnableDeal"]["provedSeed"].get<uint32_t>();
    // Rebuilding the deal from the reported seed alone shows that the seed really belongs to the
    // cards on the table.
    TableModel proved = DealOf(WinnableDealSearch::DeckOrderOf(seed));
    ExpectDealt(table, proved, "the proved deal");
    EXPECT_EQ(Solver::Solve(proved, Nodes(1'000'000)).verdict, SolverVerdict::Won);

    SwitchTo(false);
    Deal(5);
    table = Table();
    EXPECT_TRUE(table["winnableDeal"]["provedSeed"].is_null());
    // The seed must match the one given to Deal, and nothing may draw a random number between this
    // line and ShuffleOrder, or the expected order changes.
    engine::Random::InitState(5);
    ExpectDealt(table, DealOf(TableModel::ShuffleOrder(TableModel::kDeckSize)), "the usual shuffle");
}

// Deals in a row can use up the proved ones: the next deal waits for the worker, up to two seconds,
// and deals an ordinary shuffle only if none comes, saying so.
TEST_F(WinnableDealsTest, NoneReady_TheDealWaitsForTheWorkerThenTellsWhenItDealsAnOrdinaryOne)
{
    WinnableDeals& deals = WinnableDeals::Of(host->Engine());
    int told = 0;
    deals.onOrdinaryDeal = [&told] { ++told; };
    // A budget that proves nothing: no deal ever comes.
    deals.nodesPerDeal = 1;
    deals.SetOn(true);
    Deal(5, 1);
    EXPECT_EQ(Table()["winnableDeal"]["waiting"], true);
    EXPECT_TRUE(Table()["columns"][6].empty()) << "nothing is dealt while the table waits";
    // Two seconds are 120 frames at 60 a second: after 110 the table must still wait, and 20 more
    // take it past the limit.
    Frames(110);
    EXPECT_EQ(Table()["winnableDeal"]["waiting"], true);
    EXPECT_EQ(told, 0);
    Frames(20);
    json table = Table();
    EXPECT_EQ(table["winnableDeal"]["waiting"], false);
    EXPECT_TRUE(table["winnableDeal"]["provedSeed"].is_null());
    EXPECT_EQ(table["columns"][6].size(), 7u) << "the ordinary shuffle is dealt after two seconds";
    EXPECT_EQ(told, 1);

    // A worker that proves deals again while the table waits: the proved deal is dealt.
    deals.SetOn(false);
    deals.nodesPerDeal = 1;
    deals.SetOn(true);
    Deal(5, 1);
    ASSERT_EQ(Table()["winnableDeal"]["waiting"], true);
    // The budget is changed while the worker is off, then the worker is started again. No new Deal
    // is made: the one still waiting takes the proved seed.
    deals.SetOn(false);
    deals.nodesPerDeal = WinnableDealSearch::kNodesPerDeal;
    deals.SetOn(true);
    ASSERT_TRUE(WaitUntilReady());
    Frames(2);
    table = Table();
    EXPECT_EQ(table["winnableDeal"]["waiting"], false);
    EXPECT_TRUE(table["winnableDeal"]["provedSeed"].is_number()) << table["winnableDeal"].dump();
    // Still 1 from the first part, as a proved deal must not be announced as an ordinary one.
    EXPECT_EQ(told, 1);
    // The callback holds a reference to the local counter, so it must be gone before the test
    // returns.
    deals.onOrdinaryDeal = nullptr;
    deals.SetOn(false);
}

// The whole game on its store file: the switch is set from the settings panel and is still on, with
// its tick shown, when the game starts again.
TEST(WinnableDealsSetting, Switch_SurvivesARestartOfTheGame)
{
    // The process id keeps test runs at the same time apart; clearing the directory first removes
    // what an earlier process with that id may have left.
    std::filesystem::path dataDir
        = std::filesystem::temp_directory_path() / ("lk-winnable-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    std::unique_ptr<GameSession> session;
    auto start = [&] {
        // The old session is destroyed before the new one is built, so two sessions never share
        // the store file.
        session.reset();
        GameSession::Options options = GameSession::Fresh(9, false, dataDir, "error");
        session = std::make_unique<GameSession>(options);
        ASSERT_TRUE(session->Started());
    };
    auto send = [&](const json& command) { return session->Do(command); };
    // Finds the tick by its place, two levels below the switch's button, as the name Checkmark
    // alone need not be unique. A missing tick also gives false, so the later checks for true are
    // what show that it exists.
    auto tickShown = [&] {
        for (const auto& object : session->Host().Engine().GetWorld().Objects()) {
            engine::Transform* box = object->transform().Parent();
            engine::Transform* button = box ? box->Parent() : nullptr;
            if (object->Name() == "Checkmark" && button
                && button->gameObject().Name() == "OnWinnableDealsBtn")
                return object->ActiveInHierarchy();
        }
        return false;
    };

    start();
    send({ { "op", "set_store" }, { "key", "SO_PrivacyPanel_Key" }, { "int", 1 } });
    send({ { "op", "set_store" }, { "key", "SO_GuidePanel_Key" }, { "int", 1 } });
    send({ { "op", "wait" }, { "s", 9 } });
    send({ { "op", "press" }, { "button", "btn_Setting" } });
    send({ { "op", "frames" }, { "n", 2 } });
    EXPECT_FALSE(tickShown()) << "the switch is off on a new installation";
    send({ { "op", "press" }, { "button", "OnWinnableDealsBtn" } });
    json state = send({ { "op", "state" } });
    // A missing key reads as 0, so an unsaved switch fails the comparison.
    EXPECT_EQ(state["store"].value(std::string(WinnableDeals::kStoreKey), 0), 1);
    EXPECT_TRUE(tickShown());

    // The data directory is kept here, so the switch can only come back on from what the first
    // session saved.
    start();
    send({ { "op", "wait" }, { "s", 9 } });
    state = send({ { "op", "state" } });
    EXPECT_EQ(state["store"].value(std::string(WinnableDeals::kStoreKey), 0), 1);
    EXPECT_EQ(state["table"]["winnableDeal"]["on"], true);
    send({ { "op", "press" }, { "button", "btn_Setting" } });
    send({ { "op", "frames" }, { "n", 2 } });
    EXPECT_TRUE(tickShown());
    send({ { "op", "press" }, { "button", "OnWinnableDealsBtn" } });
    EXPECT_FALSE(tickShown());
    EXPECT_EQ(send({ { "op", "state" } })["table"]["winnableDeal"]["on"], false);

    // The session has to end before its directory is removed.
    session.reset();
    std::filesystem::remove_all(dataDir);
}

} // namespace
