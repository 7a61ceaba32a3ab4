#include "table/Solver.h"

#include "table/TableRules.h"
#include "table/WinnableDealSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// A budget of that many positions.
SolverBudget Nodes(size_t nodes)
{
    SolverBudget budget;
    budget.nodes = nodes;
    return budget;
}

constexpr PileRef kStock { PileKind::Stock, 0 };
constexpr PileRef kWaste { PileKind::Waste, 0 };

PileRef Column(int n)
{
    return { PileKind::Column, n };
}

PileRef Foundation(int n)
{
    return { PileKind::Foundation, n };
}

TableModel DealOf(const std::vector<CardFace>& deck)
{
    TableModel model;
    model.Deal(deck);
    return model;
}

size_t OnFoundations(const TableModel& model)
{
    size_t count = 0;
    for (int n = 1; n <= TableModel::kFoundations; ++n)
        count += model.At(Foundation(n)).cards.size();
    return count;
}

// Plays the steps on a copy of the position through the model's own moves; every one must be legal.
TableModel Replay(TableModel model, const std::vector<SolverStep>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind == SolverStep::Kind::Draw)
            EXPECT_TRUE(model.Draw()) << "step " << i << " draws from an empty stock and waste";
        else
            EXPECT_TRUE(model.Apply(steps[i].move).done) << "step " << i << " is not a legal move";
    }
    return model;
}

// The low cards in the stock, the high ones in the columns each falling towards its top: every card
// goes up as soon as the one below it in its suit is up.
TableModel TriviallyWinnable()
{
    std::vector<CardFace> columns;
    for (int number = 13; number >= 7; --number)
        for (int material = 1; material <= 4; ++material)
            columns.push_back({ number, material, false });
    std::vector<CardFace> deck = columns;
    for (int number = 1; number <= 6; ++number)
        for (int material = 1; material <= 4; ++material)
            deck.push_back({ number, material, false });
    return DealOf(deck);
}

// Every ace is face down, and the face-down cards hold both cards that could go onto each exposed
// card, so not a single move can be made however often the stock is turned.
TableModel WithoutAMove()
{
    const CardFace tops[7] = { { 2, 1 }, { 2, 2 }, { 2, 3 }, { 2, 4 }, { 13, 1 }, { 13, 2 }, { 13, 3 } };
    const CardFace hidden[]
        = { { 1, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 }, { 12, 1 }, { 12, 2 }, { 12, 3 }, { 12, 4 } };
    std::vector<bool> used(TableModel::kDeckSize);
    auto use = [&](const CardFace& card) {
        used[static_cast<size_t>((card.material - 1) * 13 + card.number - 1)] = true;
    };
    std::vector<CardFace> down(std::begin(hidden), std::end(hidden));
    for (const CardFace& card : tops)
        use(card);
    for (const CardFace& card : hidden)
        use(card);
    std::vector<CardFace> rest;
    for (const CardFace& card : TableModel::NewDeck())
        if (!used[static_cast<size_t>((card.material - 1) * 13 + card.number - 1)])
            rest.push_back(card);
    while (down.size() < 21) {
        down.push_back(rest.back());
        rest.pop_back();
    }
    std::vector<CardFace> deck;
    size_t next = 0;
    for (int n = 1; n <= TableModel::kColumns; ++n) {
        for (int k = 1; k < n; ++k)
            deck.push_back(down[next++]);
        deck.push_back(tops[n - 1]);
    }
    deck.insert(deck.end(), rest.begin(), rest.end());
    return DealOf(deck);
}

TEST(Solver, Solve_DecidesKnownDeals)
{
    struct Case {
        std::string name;
        std::function<TableModel()> deal;
        SolverVerdict verdict;
    };
    // The shuffled seeds' verdicts were found by this solver and checked by replaying its own steps
    // to a win; the lost one is the first of the seeds below 100 it proves lost. Seeds 210 and 617 are
    // won by the beam, after the depth-first walks of the first round have found nothing.
    const Case cases[] = {
        { "the trivially winnable deal", TriviallyWinnable, SolverVerdict::Won },
        { "the deal without a move", WithoutAMove, SolverVerdict::Lost },
        { "seed 1", [] { return WinnableDealSearch::DealOf(1); }, SolverVerdict::Won },
        { "seed 2", [] { return WinnableDealSearch::DealOf(2); }, SolverVerdict::Won },
        { "seed 3", [] { return WinnableDealSearch::DealOf(3); }, SolverVerdict::Won },
        { "seed 52", [] { return WinnableDealSearch::DealOf(52); }, SolverVerdict::Lost },
        { "seed 210", [] { return WinnableDealSearch::DealOf(210); }, SolverVerdict::Won },
        { "seed 617", [] { return WinnableDealSearch::DealOf(617); }, SolverVerdict::Won },
    };
    for (const Case& c : cases) {
        TableModel deal = c.deal();
        SolverBudget budget;
        budget.nodes = 1'000'000;
        SolverResult result = Solver::Solve(deal, budget);
        EXPECT_EQ(result.verdict, c.verdict) << c.name;
        if (result.verdict == SolverVerdict::Won)
            EXPECT_EQ(OnFoundations(Replay(deal, result.steps)), TableModel::kDeckSize) << c.name;
        else
            EXPECT_TRUE(result.steps.empty()) << c.name;
    }
}

enum class TakeBack { No, Yes };

// A plain search over the model's own moves (every draw, every legal move) that knows none of the
// solver's shortcuts: whether a small position can be won. Told not to, it never takes a card back off
// a foundation, to show that a position needs it.
bool PlainSearchWins(const TableModel& start, TakeBack takeBack = TakeBack::No)
{
    // Where a column or a foundation stands on the table changes nothing, so the key sorts them.
    auto key = [](const TableModel& model) {
        auto spell = [&](PileRef ref) {
            std::string text;
            for (const CardFace& card : model.At(ref).cards)
                text.push_back(static_cast<char>(card.number * 4 + card.material + (card.faceUp ? 100 : 0)));
            return text;
        };
        std::vector<std::string> columns;
        for (int n = 1; n <= TableModel::kColumns; ++n)
            columns.push_back(spell(Column(n)));
        std::vector<std::string> foundations;
        for (int n = 1; n <= TableModel::kFoundations; ++n)
            foundations.push_back(spell(Foundation(n)));
        std::sort(columns.begin(), columns.end());
        std::sort(foundations.begin(), foundations.end());
        std::string text = spell(kStock) + "|" + spell(kWaste);
        for (const std::string& pile : columns)
            text += "|" + pile;
        for (const std::string& pile : foundations)
            text += "|" + pile;
        return text;
    };
    std::vector<PileRef> sources { kWaste };
    for (int n = 1; n <= TableModel::kColumns; ++n)
        sources.push_back(Column(n));
    std::vector<PileRef> piles = sources;
    for (int n = 1; n <= TableModel::kFoundations; ++n)
        piles.push_back(Foundation(n));
    if (takeBack == TakeBack::Yes)
        for (int n = 1; n <= TableModel::kFoundations; ++n)
            sources.push_back(Foundation(n));
    // Depth first with the moves to a foundation tried first, which reaches a win soon; a loss still
    // means every position reachable from the start was looked at.
    std::unordered_set<std::string> seen { key(start) };
    std::vector<TableModel> stack { start };
    while (!stack.empty()) {
        TableModel model = std::move(stack.back());
        stack.pop_back();
        if (OnFoundations(model) == TableModel::kDeckSize)
            return true;
        std::vector<TableModel> next;
        TableModel drawn = model;
        if (drawn.Draw())
            next.push_back(drawn);
        for (PileRef to : piles)
            for (PileRef from : sources)
                for (size_t count = 1; count <= model.At(from).cards.size(); ++count) {
                    if (!model.CanApply({ from, to, count }))
                        continue;
                    next.push_back(model);
                    next.back().Apply({ from, to, count });
                }
        for (TableModel& n : next)
            if (seen.insert(key(n)).second)
                stack.push_back(std::move(n));
    }
    return false;
}

// A late position with each suit up to its height; the cards left lie face down in the columns under
// one face-up card each, or in the stock, in a shuffled order where each group of cards stays together
// bottom first.
TableModel LateDeal(const std::array<int, 4>& heights, std::vector<std::vector<CardFace>> groups,
    const std::vector<CardFace>& glued, std::mt19937& random)
{
    TableModel model;
    for (int material = 1; material <= 4; ++material)
        for (int number = 1; number <= 13; ++number) {
            bool isGlued = std::any_of(glued.begin(), glued.end(),
                [&](const CardFace& c) { return c.number == number && c.material == material; });
            if (number <= heights[static_cast<size_t>(material - 1)])
                model.At(Foundation(material)).cards.push_back({ number, material, true });
            else if (!isGlued)
                groups.push_back({ { number, material, false } });
        }
    if (!glued.empty())
        groups.push_back(glued);
    std::shuffle(groups.begin(), groups.end(), random);
    for (const std::vector<CardFace>& group : groups) {
        int pile = std::uniform_int_distribution<int>(glued.empty() ? 0 : 1, TableModel::kColumns)(random);
        for (const CardFace& card : group)
            model.At(pile == 0 ? kStock : Column(pile))
                .cards.push_back({ card.number, card.material, false });
    }
    for (int n = 1; n <= TableModel::kColumns; ++n)
        if (!model.At(Column(n)).cards.empty())
            model.At(Column(n)).cards.back().faceUp = true;
    return model;
}

// The solver decides the position, its win replays on the table, and the plain search, which takes
// cards back off the foundations as freely as a player may, finds the same.
void ExpectAgreesWithThePlainSearch(const TableModel& model, const std::string& name, int& won)
{
    SolverResult result = Solver::Solve(model, Nodes(100'000));
    ASSERT_NE(result.verdict, SolverVerdict::Undecided) << name;
    bool wins = PlainSearchWins(model, TakeBack::Yes);
    if (result.verdict == SolverVerdict::Won) {
        EXPECT_EQ(OnFoundations(Replay(model, result.steps)), TableModel::kDeckSize) << name;
        EXPECT_TRUE(wins) << name << ": a win the plain search cannot find";
        ++won;
    } else {
        EXPECT_FALSE(wins) << name << ": the solver calls a winnable position lost";
    }
}

// Late positions, where the plain search can look at everything, with at most two cards of a suit in
// play and in the last few rounds three.
TEST(Solver, Solve_AgreesWithAPlainSearchOnSmallPositions)
{
    constexpr int kRounds = 30;
    constexpr int kDeeper = 6;
    std::mt19937 random(20261230);
    int won = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::array<int, 4> heights {};
        for (int& height : heights)
            height = 13 - std::uniform_int_distribution<int>(1, round < kRounds - kDeeper ? 2 : 3)(random);
        ExpectAgreesWithThePlainSearch(
            LateDeal(heights, {}, {}, random), "round " + std::to_string(round), won);
    }
    // Small late positions are nearly always won; what the comparison guards is that the solver's
    // shortcuts never call one of them lost.
    EXPECT_GT(won, kRounds / 2);
}

// Late positions where one suit lags four ranks or more behind both suits of the other colour and
// its next card lies buried right under the one above it: that card's places are up on the
// foundations under another card, so cards must come back down, often two of a suit in a row, for it
// to move.
TEST(Solver, Solve_AgreesWithAPlainSearchWhereCardsMustComeDown)
{
    constexpr int kRounds = 60;
    std::mt19937 random(20270102);
    int won = 0;
    int needingTakeBacks = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto between
            = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        int lagging = between(1, 4);
        int low = between(7, 9);
        std::array<int, 4> heights {};
        for (int material = 1; material <= 4; ++material) {
            if (material == lagging)
                heights[static_cast<size_t>(material - 1)] = low;
            else if (DiffersInColour(material, lagging))
                heights[static_cast<size_t>(material - 1)] = between(low + 4, 13);
            else
                heights[static_cast<size_t>(material - 1)] = between(low + 1, 12);
        }
        TableModel model = LateDeal(heights, {}, { { low + 1, lagging }, { low + 2, lagging } }, random);
        std::string name = "round " + std::to_string(round);
        ExpectAgreesWithThePlainSearch(model, name, won);
        needingTakeBacks += PlainSearchWins(model, TakeBack::Yes) && !PlainSearchWins(model, TakeBack::No);
    }
    // The rounds are built so that most of them are won only by taking cards back down.
    EXPECT_GT(needingTakeBacks, kRounds / 2);
}

// Late positions built as above, each drawn again from the seeded generator until the plain search
// wins it only by taking cards back off the foundations, so that every round has the solver find a
// take-back that a win cannot do without; the glued cards of the lagging suit lie two or three high.
TEST(Solver, Solve_FindsTheTakeBacksEveryRoundNeeds)
{
    constexpr int kRounds = 40;
    constexpr int kTries = 40;
    std::mt19937 random(20270103);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < kRounds; ++round) {
        std::string name = "round " + std::to_string(round);
        std::optional<TableModel> found;
        for (int attempt = 0; attempt < kTries && !found; ++attempt) {
            int lagging = between(1, 4);
            int glued = between(2, 3);
            int low = between(7, 11 - glued);
            std::array<int, 4> heights {};
            for (int material = 1; material <= 4; ++material) {
                if (material == lagging)
                    heights[static_cast<size_t>(material - 1)] = low;
                else if (DiffersInColour(material, lagging))
                    heights[static_cast<size_t>(material - 1)] = between(low + glued + 2, 13);
                else
                    heights[static_cast<size_t>(material - 1)] = between(low + 1, 12);
            }
            std::vector<CardFace> group;
            for (int k = 1; k <= glued; ++k)
                group.push_back({ low + k, lagging });
            TableModel model = LateDeal(heights, {}, group, random);
            if (PlainSearchWins(model, TakeBack::Yes) && !PlainSearchWins(model, TakeBack::No))
                found = model;
        }
        ASSERT_TRUE(found.has_value()) << name << ": no position needing take-backs was drawn";
        SolverResult result = Solver::Solve(*found, Nodes(100'000));
        ASSERT_EQ(result.verdict, SolverVerdict::Won)
            << name << ": the solver calls a winnable position lost";
        EXPECT_EQ(OnFoundations(Replay(*found, result.steps)), TableModel::kDeckSize) << name;
        bool takesBack = std::any_of(result.steps.begin(), result.steps.end(), [](const SolverStep& step) {
            return step.kind == SolverStep::Kind::Move && step.move.from.kind == PileKind::Foundation;
        });
        EXPECT_TRUE(takesBack) << name << ": a win without a take-back the plain search could not find";
    }
}

// Late positions played on at random for a while, so that runs of face-up cards lie on the columns, a
// column may stand empty and cards may have come back down: the moves that only split a run or empty
// a column, and what they leave the next move to do, are tried against the plain search.
TEST(Solver, Solve_AgreesWithAPlainSearchAfterRandomPlay)
{
    constexpr int kRounds = 40;
    constexpr int kRandomMoves = 40;
    std::mt19937 random(20270103);
    std::vector<PileRef> piles { kWaste };
    for (int n = 1; n <= TableModel::kColumns; ++n)
        piles.push_back(Column(n));
    for (int n = 1; n <= TableModel::kFoundations; ++n)
        piles.push_back(Foundation(n));
    int won = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::array<int, 4> heights {};
        for (int& height : heights)
            height = 13 - std::uniform_int_distribution<int>(2, 4)(random);
        TableModel model = LateDeal(heights, {}, {}, random);
        for (int step = 0; step < kRandomMoves; ++step) {
            std::vector<TableMove> moves;
            for (PileRef from : piles)
                for (PileRef to : piles)
                    for (size_t count = 1; count <= model.At(from).cards.size(); ++count)
                        if (to.kind != PileKind::Waste && model.CanApply({ from, to, count }))
                            moves.push_back({ from, to, count });
            size_t pick = std::uniform_int_distribution<size_t>(0, moves.size())(random);
            if (pick == moves.size())
                static_cast<void>(model.Draw());
            else
                model.Apply(moves[pick]);
        }
        if (OnFoundations(model) == TableModel::kDeckSize)
            continue;
        ExpectAgreesWithThePlainSearch(model, "round " + std::to_string(round), won);
    }
    EXPECT_GT(won, kRounds / 4);
}

// A late position from its piles, bottom card first; every column card but the top lies face down.
TableModel LatePosition(const std::vector<std::vector<CardFace>>& columns, const std::vector<CardFace>& stock)
{
    TableModel model;
    std::vector<bool> left(TableModel::kDeckSize, true);
    auto mark = [&](const CardFace& card) {
        left[static_cast<size_t>((card.material - 1) * 13 + card.number - 1)] = false;
    };
    for (size_t n = 0; n < columns.size(); ++n)
        for (const CardFace& card : columns[n]) {
            model.At(Column(static_cast<int>(n) + 1)).cards.push_back({ card.number, card.material, false });
            mark(card);
        }
    for (int n = 1; n <= TableModel::kColumns; ++n)
        if (!model.At(Column(n)).cards.empty())
            model.At(Column(n)).cards.back().faceUp = true;
    for (const CardFace& card : stock) {
        model.At(kStock).cards.push_back({ card.number, card.material, false });
        mark(card);
    }
    for (int material = 1; material <= 4; ++material)
        for (int number = 1; number <= 13 && left[static_cast<size_t>((material - 1) * 13 + number - 1)];
             ++number)
            model.At(Foundation(material)).cards.push_back({ number, material, true });
    return model;
}

// The jack of hearts lies over the ten of hearts and both black queens: it can neither go up nor be
// moved, so nothing under it ever turns. Two red jacks may also each wait on what the other covers.
// Each near miss frees one of the cards they wait on and can be won.
TEST(Solver, Solve_ProvesACardBuriedOverWhatItNeedsLost)
{
    const CardFace ten { 10, 1 };
    const CardFace jack { 11, 1 };
    const CardFace spadeQueen { 12, 3 };
    const CardFace clubQueen { 12, 4 };
    const std::vector<CardFace> rest { { 12, 1 }, { 13, 1 }, { 13, 3 }, { 13, 4 } };
    const std::vector<CardFace> otherRest { { 12, 1 }, { 13, 1 }, { 12, 2 }, { 13, 2 }, { 13, 3 },
        { 13, 4 } };
    auto with = [&](std::vector<CardFace> stock, const std::vector<CardFace>& more) {
        stock.insert(stock.end(), more.begin(), more.end());
        return stock;
    };
    struct Case {
        const char* name;
        TableModel position;
        bool winnable;
    };
    const Case cases[] = {
        { "buried", LatePosition({ { ten, spadeQueen, clubQueen, jack } }, rest), false },
        { "a queen in the stock", LatePosition({ { ten, spadeQueen, jack } }, with(rest, { clubQueen })),
            true },
        { "the ten in the stock", LatePosition({ { spadeQueen, clubQueen, jack } }, with(rest, { ten })),
            true },
        { "the ten above the jack", LatePosition({ { spadeQueen, clubQueen, jack, ten } }, rest), true },
        { "each jack waiting on the other",
            LatePosition({ { spadeQueen, jack }, { { 10, 2 }, ten, clubQueen, { 11, 2 } } }, otherRest),
            false },
        { "the ten of diamonds in the stock",
            LatePosition(
                { { spadeQueen, jack }, { ten, clubQueen, { 11, 2 } } }, with(otherRest, { { 10, 2 } })),
            true },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(PlainSearchWins(c.position), c.winnable) << c.name;
        SolverResult result = Solver::Solve(c.position, Nodes(100'000));
        EXPECT_EQ(result.verdict, c.winnable ? SolverVerdict::Won : SolverVerdict::Lost) << c.name;
    }
}

// The jack of diamonds fits its foundation and lies on a face-up card of its own column, but the ten
// under it on the foundation has to come back down onto the jack of spades to take the nine of clubs
// off the ten of hearts. Put up at once, the jack has to come back onto the queen of clubs first for
// the ten to follow it down.
TEST(Solver, Solve_KeepsACardInPlayWhileTheOneUnderItMustComeBackDown)
{
    TableModel model;
    auto put = [&](PileRef pile, int number, int material, bool faceUp) {
        model.At(pile).cards.push_back({ number, material, faceUp });
    };
    for (const CardFace& card : std::vector<CardFace> { { 13, 2 }, { 12, 2 } })
        put(Column(1), card.number, card.material, false);
    put(Column(1), 12, 4, true);
    put(Column(1), 11, 2, true);
    for (const CardFace& card :
        std::vector<CardFace> { { 13, 1 }, { 12, 1 }, { 11, 1 }, { 8, 4 }, { 10, 1 } })
        put(Column(2), card.number, card.material, false);
    put(Column(2), 9, 4, true);
    put(Column(3), 11, 3, true);
    for (const CardFace& card :
        std::vector<CardFace> { { 10, 4 }, { 11, 4 }, { 13, 4 }, { 12, 3 }, { 13, 3 } })
        put(kStock, card.number, card.material, false);
    const int heights[] = { 9, 10, 10, 7 };
    for (int material = 1; material <= 4; ++material)
        for (int number = 1; number <= heights[material - 1]; ++number)
            put(Foundation(material), number, material, true);

    ASSERT_FALSE(PlainSearchWins(model, TakeBack::No));
    SolverResult result = Solver::Solve(model, Nodes(100'000));
    ASSERT_EQ(result.verdict, SolverVerdict::Won);
    EXPECT_EQ(OnFoundations(Replay(model, result.steps)), TableModel::kDeckSize);
}

// Hearts are up to the six, and the four of spades lies over the three with the other three fives face
// down, so the four's only place is the five of hearts. The six has to come down onto the seven of
// clubs first and stays uncovered there, since both black fives are buried, while the five follows it
// down onto the six of clubs: two cards of one suit brought down one after the other. Every other card
// waits face down to go up once the three of spades is free. In the second case the seven of clubs
// waits in the stock for the eight of diamonds, where only the six coming down can cover it.
TEST(Solver, Solve_BringsSeveralCardsOfASuitDownInARow)
{
    enum class Seven { InAColumn, InTheStock };
    auto position = [](Seven seven) {
        TableModel model;
        auto put = [&](PileRef pile, const std::vector<CardFace>& cards, bool faceUp) {
            for (const CardFace& card : cards)
                model.At(pile).cards.push_back({ card.number, card.material, faceUp });
        };
        const int heights[] = { 6, 4, 2, 4 };
        for (int material = 1; material <= 4; ++material)
            for (int number = 1; number <= heights[material - 1]; ++number)
                put(Foundation(material), { { number, material } }, true);
        put(Column(1), { { 5, 3 }, { 5, 4 }, { 5, 2 }, { 3, 3 } }, false);
        put(Column(1), { { 4, 3 } }, true);
        put(Column(3), { { 6, 4 } }, true);
        put(Column(4), { { 13, 1 }, { 12, 1 }, { 11, 1 }, { 10, 1 }, { 9, 1 }, { 8, 1 }, { 7, 1 } }, false);
        put(Column(4), { { 13, 4 } }, true);
        if (seven == Seven::InAColumn) {
            put(Column(2), { { 7, 4 } }, true);
            put(Column(5),
                { { 13, 2 }, { 12, 2 }, { 11, 2 }, { 10, 2 }, { 9, 2 }, { 8, 2 }, { 7, 2 }, { 6, 2 } },
                false);
        } else {
            put(kStock, { { 7, 4 } }, false);
            put(Column(2), { { 8, 2 } }, true);
            put(Column(5), { { 13, 2 }, { 12, 2 }, { 11, 2 }, { 10, 2 }, { 9, 2 }, { 7, 2 }, { 6, 2 } },
                false);
        }
        put(Column(5), { { 13, 3 } }, true);
        put(Column(6), { { 12, 3 }, { 11, 3 }, { 10, 3 }, { 9, 3 }, { 8, 3 }, { 7, 3 }, { 6, 3 } }, false);
        put(Column(6), { { 12, 4 } }, true);
        put(Column(7), { { 11, 4 }, { 10, 4 }, { 9, 4 } }, false);
        put(Column(7), { { 8, 4 } }, true);
        return model;
    };
    for (Seven seven : { Seven::InAColumn, Seven::InTheStock }) {
        TableModel model = position(seven);
        std::string name = seven == Seven::InAColumn ? "the seven in a column" : "the seven in the stock";
        ASSERT_FALSE(PlainSearchWins(model, TakeBack::No)) << name;
        ASSERT_TRUE(PlainSearchWins(model, TakeBack::Yes)) << name;
        SolverResult result = Solver::Solve(model, Nodes(100'000));
        ASSERT_EQ(result.verdict, SolverVerdict::Won) << name;
        EXPECT_EQ(OnFoundations(Replay(model, result.steps)), TableModel::kDeckSize) << name;
    }
}

// The five of hearts has to go up to turn the three of clubs under it, and the four of clubs on it can
// only move over onto the five of diamonds: a move that splits a run, after which the five is not one
// of the cards that go up at once, since the four of clubs is still in play. The four of diamonds
// under the three keeps the five of diamonds from going up first.
TEST(Solver, Solve_PutsUpTheCardARunLeftBare)
{
    TableModel model;
    auto put = [&](PileRef pile, const std::vector<CardFace>& cards, bool faceUp) {
        for (const CardFace& card : cards)
            model.At(pile).cards.push_back({ card.number, card.material, faceUp });
    };
    const int heights[] = { 4, 3, 13, 2 };
    for (int material = 1; material <= 4; ++material)
        for (int number = 1; number <= heights[material - 1]; ++number)
            put(Foundation(material), { { number, material } }, true);
    put(Column(1), { { 4, 2 }, { 3, 4 } }, false);
    put(Column(1), { { 5, 1 }, { 4, 4 } }, true);
    put(Column(2),
        { { 13, 4 }, { 12, 4 }, { 11, 4 }, { 10, 4 }, { 9, 4 }, { 8, 4 }, { 7, 4 }, { 6, 4 }, { 5, 4 } },
        false);
    put(Column(2), { { 5, 2 } }, true);
    put(Column(3), { { 13, 1 }, { 12, 1 }, { 11, 1 }, { 10, 1 }, { 9, 1 }, { 8, 1 }, { 7, 1 } }, false);
    put(Column(3), { { 6, 1 } }, true);
    put(Column(4), { { 13, 2 }, { 12, 2 }, { 11, 2 }, { 10, 2 }, { 9, 2 }, { 8, 2 }, { 7, 2 } }, false);
    put(Column(4), { { 6, 2 } }, true);

    ASSERT_TRUE(PlainSearchWins(model, TakeBack::Yes));
    SolverResult result = Solver::Solve(model, Nodes(100'000));
    ASSERT_EQ(result.verdict, SolverVerdict::Won);
    EXPECT_EQ(OnFoundations(Replay(model, result.steps)), TableModel::kDeckSize);
}

// The same burial at the foot of the last column of a full deal, too large to search through.
TEST(Solver, Solve_ProvesADealWithABuriedCardLostWithoutSearching)
{
    std::vector<CardFace> buried { { 10, 1 }, { 12, 3 }, { 12, 4 }, { 11, 1 } };
    std::vector<CardFace> others;
    for (const CardFace& card : TableModel::NewDeck())
        if (std::none_of(buried.begin(), buried.end(),
                [&](const CardFace& b) { return b.number == card.number && b.material == card.material; }))
            others.push_back(card);
    std::vector<CardFace> deck(others.begin(), others.begin() + 21);
    deck.insert(deck.end(), buried.begin(), buried.end());
    deck.insert(deck.end(), others.begin() + 21, others.end());
    SolverResult result = Solver::Solve(DealOf(deck), Nodes(1'000));
    EXPECT_EQ(result.verdict, SolverVerdict::Lost);
    EXPECT_EQ(result.nodes, 0U);
}

TEST(Solver, Solve_RejectsPositionsTheTableCannotHold)
{
    struct Case {
        const char* name;
        std::function<void(TableModel&)> spoil;
    };
    const Case cases[] = {
        { "a card twice", [](TableModel& m) { m.At(kStock).cards.back() = m.At(Column(1)).cards.front(); } },
        { "a card missing", [](TableModel& m) { m.At(kStock).cards.pop_back(); } },
        { "a face-down top", [](TableModel& m) { m.At(Column(3)).cards.back().faceUp = false; } },
        { "a foundation not rising from the ace",
            [](TableModel& m) {
                std::vector<CardFace>& stock = m.At(kStock).cards;
                auto notAce = std::find_if(
                    stock.begin(), stock.end(), [](const CardFace& c) { return c.number > 1; });
                m.At(Foundation(1)).cards.push_back(*notAce);
                stock.erase(notAce);
            } },
        { "face-up cards out of sequence",
            [](TableModel& m) {
                CardFace card = m.At(Column(1)).cards.back();
                m.At(Column(1)).cards.pop_back();
                m.At(Column(2)).cards.push_back(card);
            } },
    };
    for (const Case& c : cases) {
        TableModel model = WinnableDealSearch::DealOf(7);
        EXPECT_THROW(
            {
                c.spoil(model);
                static_cast<void>(Solver::Solve(model));
            },
            std::invalid_argument)
            << c.name;
    }
}

TEST(Solver, Solve_GivesUpWhenItsBudgetIsSpentOrItIsStopped)
{
    TableModel deal = WinnableDealSearch::DealOf(52);
    SolverResult small = Solver::Solve(deal, Nodes(50));
    EXPECT_EQ(small.verdict, SolverVerdict::Undecided);
    EXPECT_LE(small.nodes, 50U);

    std::atomic<bool> stop { true };
    SolverBudget stopped;
    stopped.nodes = 10'000'000;
    stopped.stop = &stop;
    SolverResult result = Solver::Solve(deal, stopped);
    EXPECT_EQ(result.verdict, SolverVerdict::Undecided);
    EXPECT_LT(result.nodes, 10'000U);
}

// The narrow walk tries its moves in a new order each round; that order comes from the round and the
// positions searched, never from the clock, so a budget gives the same answer every time.
TEST(Solver, Solve_GivesTheSameAnswerForTheSameBudget)
{
    for (uint32_t seed : { 11U, 52U }) {
        TableModel deal = WinnableDealSearch::DealOf(seed);
        SolverResult first = Solver::Solve(deal, Nodes(30'000));
        SolverResult again = Solver::Solve(deal, Nodes(30'000));
        EXPECT_EQ(first.verdict, again.verdict) << "seed " << seed;
        EXPECT_EQ(first.nodes, again.nodes) << "seed " << seed;
        EXPECT_EQ(first.steps.size(), again.steps.size()) << "seed " << seed;
    }
}

} // namespace
