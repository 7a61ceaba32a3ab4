#include "table/Solver.h"

#include "table/Solver_Search.h"
#include "table/TableRules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace solver_search {

constexpr size_t kStopCheckEvery = 256;
// Positions the first round of the narrow walk may search; each round after it doubles that, and the
// full walk gets as many again each round.
constexpr size_t kFirstRound = 2000;
// How far a later round of the narrow walk may shift a move's place among the moves it tries first.
constexpr int kJitter = 300;
// How many positions each layer of the beam keeps, and how many positions it may open in all.
constexpr size_t kBeamWidth = 300;
constexpr size_t kBeamNodes = 100'000;

bool Search::KeySet::Insert(const Key& key)
{
    // Kept at most three quarters full, which probes few slots and keeps a worker's search of a
    // whole budget to tens of megabytes.
    if ((count + 1) * 4 > slots.size() * 3)
        Grow();
    size_t mask = slots.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        if (slots[i] == Key {}) {
            slots[i] = key;
            ++count;
            return true;
        }
        if (slots[i] == key)
            return false;
    }
}

bool Search::KeySet::Contains(const Key& key) const
{
    size_t mask = slots.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        if (slots[i] == key)
            return true;
        if (slots[i] == Key {})
            return false;
    }
}

void Search::KeySet::Grow()
{
    std::vector<Key> old(slots.size() * 2);
    old.swap(slots);
    size_t mask = slots.size() - 1;
    for (const Key& key : old) {
        if (key == Key {})
            continue;
        size_t i = Hash(key) & mask;
        while (!(slots[i] == Key {}))
            i = (i + 1) & mask;
        slots[i] = key;
    }
}

size_t Search::KeySet::Hash(const Key& key)
{
    uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (uint64_t word : key.words) {
        h ^= word;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
    }
    return static_cast<size_t>(h);
}

Search::Search(const TableModel& table, const SolverBudget& budget)
    : table(table)
    , budget(budget)
{
    talonSlot.fill(kNone);
    Read();
}

void Search::Read()
{
    std::array<bool, kDeck> seen {};
    auto take = [&](const CardFace& card, const char* where) {
        if (card.number < 1 || card.number > kRanks || card.material < 1 || card.material > kSuits)
            throw std::invalid_argument(std::string("a card of no rank or suit in ") + where);
        CardId id = IdOf(card.number, card.material);
        if (seen[id])
            throw std::invalid_argument("the " + std::to_string(card.number) + " of suit "
                + std::to_string(card.material) + " lies on the table twice");
        seen[id] = true;
        return id;
    };

    const CardPile& stock = table.At({ PileKind::Stock, 0 });
    const CardPile& waste = table.At({ PileKind::Waste, 0 });
    if (stock.cards.size() + waste.cards.size() > kMaxTalon)
        throw std::invalid_argument("the stock and the waste hold more than the 24 cards a deal leaves them");
    for (const CardPile* pile : { &stock, &waste })
        for (const CardFace& card : pile->cards) {
            start.talon |= 1U << talonCount;
            talonSlot[talonCards[talonCount] = take(card, "the stock or the waste")]
                = static_cast<uint8_t>(talonCount);
            ++talonCount;
        }

    for (int n = 1; n <= TableModel::kColumns; ++n) {
        const std::vector<CardFace>& cards = table.At({ PileKind::Column, n }).cards;
        Column& column = start.columns[static_cast<size_t>(n - 1)];
        size_t hidden = 0;
        while (hidden < cards.size() && !cards[hidden].faceUp)
            ++hidden;
        std::string name = "column " + std::to_string(n);
        if (!cards.empty() && hidden == cards.size())
            throw std::invalid_argument(name + " ends in a face-down card");
        if (hidden > kMaxHidden)
            throw std::invalid_argument(name + " hides more than 15 cards");
        for (size_t i = hidden + 1; i < cards.size(); ++i)
            if (!table_rules::FollowsOnColumn(cards[i - 1], cards[i]))
                throw std::invalid_argument(name + " holds face-up cards out of sequence");
        for (const CardFace& card : cards)
            Push(column, take(card, name.c_str()));
        column.hidden = static_cast<uint8_t>(hidden);
    }

    for (int n = 1; n <= TableModel::kFoundations; ++n) {
        const std::vector<CardFace>& cards = table.At({ PileKind::Foundation, n }).cards;
        std::string name = "foundation " + std::to_string(n);
        for (size_t i = 0; i < cards.size(); ++i) {
            std::span<const CardFace> below(cards.data(), i);
            if (!CanPlace(std::span<const CardFace>(&cards[i], 1), PileKind::Foundation, below))
                throw std::invalid_argument(name + " is not one suit rising from the ace");
            take(cards[i], name.c_str());
        }
        if (!cards.empty())
            start.foundation[static_cast<size_t>(cards.front().material - 1)]
                = static_cast<uint8_t>(cards.size());
    }

    if (std::count(seen.begin(), seen.end(), true) != static_cast<std::ptrdiff_t>(kDeck))
        throw std::invalid_argument("the table does not hold all 52 cards");
}

// The run on top of a column is told by its first card, its length and, for every card after the
// first, which of the two suits of its colour it is; a column that still hides cards also says which
// column it is, because what it hides depends on that.
uint32_t Search::ColumnCode(const Column& column, size_t origin)
{
    uint32_t code = (column.hidden > 0 ? static_cast<uint32_t>(origin) : 7U) << 26;
    code |= static_cast<uint32_t>(column.hidden) << 22;
    uint32_t length = column.size - column.hidden;
    if (length == 0)
        return code | 63U << 16;
    code |= static_cast<uint32_t>(column.cards[column.hidden]) << 16 | length << 12;
    for (uint32_t j = 1; j < length; ++j)
        code |= static_cast<uint32_t>(SuitIndexOf(column.cards[column.hidden + j]) & 1) << (j - 1);
    return code;
}

Search::Key Search::KeyOf(const State& state, const Owed& owed) const
{
    std::array<uint32_t, TableModel::kColumns> codes {};
    for (size_t n = 0; n < codes.size(); ++n)
        codes[n] = ColumnCode(state.columns[n], n);
    std::sort(codes.begin(), codes.end());
    Key key;
    size_t bit = 0;
    auto put = [&](uint64_t value, size_t width) {
        size_t word = bit / 64;
        size_t offset = bit % 64;
        key.words[word] |= value << offset;
        if (offset + width > 64)
            key.words[word + 1] |= value >> (64 - offset);
        bit += width;
    };
    for (uint32_t code : codes)
        put(code, 29);
    for (uint8_t height : state.foundation)
        put(height, 4);
    put(state.talon, kMaxTalon);
    // The column a duty binds is told by its top card, which lies nowhere else; empty ones are alike.
    const Column& bound = state.columns[owed.column];
    put(static_cast<uint64_t>(owed.duty), 2);
    put(owed.duty != Duty::None && bound.size > 0 ? bound.Top() : 0U, 6);
    return key;
}

bool Search::OutOfBudget() const
{
    if (nodes >= budget.nodes)
        return true;
    return nodes % kStopCheckEvery == 0 && Stopped();
}

bool Search::Stopped() const
{
    if (budget.stop && budget.stop->load(std::memory_order_relaxed))
        return true;
    return budget.deadline && std::chrono::steady_clock::now() >= *budget.deadline;
}

SolverResult Search::Run()
{
    SolverResult result;
    std::vector<Move> chosen;
    State root = start;
    PlaySafeCards(root, false, nullptr);
    if (!HidesNothing(root) && HasBuriedCard(root)) {
        result.verdict = SolverVerdict::Lost;
        return result;
    }
    // The narrow walk is started afresh each round, with a new order of equally promising moves and
    // twice the nodes, because a depth-first walk that took a wrong turn early mostly stays lost in
    // it; the full walk is only ever taken up where it stopped, since all it does counts towards
    // proving a loss.
    Walk full;
    bool narrowSpent = false;
    bool wonNarrowly = false;
    bool wonByBeam = false;
    size_t round = kFirstRound;
    for (uint32_t shuffle = 0;; ++shuffle, round *= 2) {
        // After a first round has found the easy wins, one beam looks for those hidden behind an
        // early wrong turn.
        if (shuffle == 1) {
            std::vector<Move> found;
            if (Beam(std::min(budget.nodes, nodes + kBeamNodes), found) == SolverVerdict::Won) {
                chosen = std::move(found);
                result.verdict = SolverVerdict::Won;
                wonByBeam = true;
                break;
            }
        }
        if (!narrowSpent) {
            Walk quick;
            quick.narrow = true;
            quick.passed = &full.seen;
            quick.shuffle = shuffle;
            result.verdict = Explore(quick, std::min(budget.nodes, nodes + round), chosen);
            wonNarrowly = result.verdict == SolverVerdict::Won;
            if (wonNarrowly)
                break;
            narrowSpent = result.verdict == SolverVerdict::Lost;
        }
        size_t share = narrowSpent ? budget.nodes : round;
        result.verdict = Explore(full, std::min(budget.nodes, nodes + share), chosen);
        if (result.verdict != SolverVerdict::Undecided || nodes >= budget.nodes || Stopped())
            break;
    }
    if (result.verdict == SolverVerdict::Won)
        result.steps = Steps(chosen, wonNarrowly || wonByBeam);
    result.nodes = nodes;
    return result;
}

// Depth first from the start, each position searched once, until the walk is done or has spent
// nodes up to the limit, where it can be taken up again; Lost only when every position reachable by
// the moves it tries was searched.
SolverVerdict Search::Explore(Walk& walk, size_t nodeLimit, std::vector<Move>& chosen)
{
    auto open = [&](const State& state, const Owed& owed) {
        Frame frame { state, static_cast<uint32_t>(walk.moves.size()), 0, 0, owed };
        Generate(state, owed, walk.narrow, walk.moves);
        frame.end = static_cast<uint32_t>(walk.moves.size());
        frame.next = frame.begin;
        if (walk.shuffle != 0)
            for (size_t i = frame.begin; i < frame.end; ++i) {
                uint32_t h = (walk.shuffle * 0x9E3779B9U) ^ (static_cast<uint32_t>(nodes + i) * 0x85EBCA6BU);
                h ^= h >> 15;
                h *= 0x2C1B3C6DU;
                h ^= h >> 12;
                walk.moves[i].score = static_cast<int16_t>(walk.moves[i].score + h % kJitter);
            }
        std::stable_sort(walk.moves.begin() + frame.begin, walk.moves.end(),
            [](const Move& a, const Move& b) { return a.score > b.score; });
        walk.stack.push_back(frame);
        ++nodes;
    };
    if (!walk.started) {
        if (nodes >= nodeLimit || OutOfBudget())
            return SolverVerdict::Undecided;
        walk.started = true;
        State root = start;
        PlaySafeCards(root, walk.narrow, nullptr);
        if (HidesNothing(root))
            return SolverVerdict::Won;
        walk.seen.Insert(KeyOf(root, {}));
        open(root, {});
    }

    while (!walk.stack.empty()) {
        if (nodes >= nodeLimit || OutOfBudget())
            return SolverVerdict::Undecided;
        Frame& frame = walk.stack.back();
        if (frame.next == frame.end) {
            walk.moves.resize(frame.begin);
            walk.stack.pop_back();
            continue;
        }
        Move move = walk.moves[frame.next++];
        State child = frame.state;
        Apply(child, move);
        Owed owed = OwedAfter(frame.state, move);
        if (!LaysCard(move)) {
            PlaySafeCards(child, walk.narrow, nullptr);
            if (HidesNothing(child)) {
                for (const Frame& step : walk.stack)
                    chosen.push_back(walk.moves[step.next - 1]);
                return SolverVerdict::Won;
            }
            // A card left bare that went up with the safe cards owes nothing more.
            const Column& bared = child.columns[owed.column];
            if (owed.duty == Duty::Use && bared.size != frame.state.columns[owed.column].size - move.count)
                owed = {};
            if (!CanPay(child, owed))
                continue;
        }
        // A position searched with nothing owed was searched with every move a duty would allow.
        if (owed.duty != Duty::None && walk.seen.Contains(KeyOf(child, {})))
            continue;
        if (walk.passed && walk.passed->Contains(KeyOf(child, owed)))
            continue;
        if (!walk.seen.Insert(KeyOf(child, owed)))
            continue;
        open(child, owed);
    }
    return SolverVerdict::Lost;
}

// How far a position looks from a win, lower being nearer: a card face down counts most, since only
// turning it can win the game, a card in the talon a little, since it still has to find its place.
int32_t Search::Promise(const State& state)
{
    int32_t hidden = 0;
    for (const Column& column : state.columns)
        hidden += column.hidden;
    int32_t up = 0;
    for (uint8_t height : state.foundation)
        up += height;
    return 6 * hidden + 2 * static_cast<int32_t>(std::popcount(state.talon)) - up;
}

// Breadth first from the start with the narrow walk's moves, keeping of each layer only the most
// promising positions, until a win or a layer with nothing new. It finds in a few thousand positions
// many of the wins a depth-first walk misses for taking a wrong turn early; leaving out positions, it
// can never prove a loss.
SolverVerdict Search::Beam(size_t nodeLimit, std::vector<Move>& chosen)
{
    struct Kept {
        State state;
        Owed owed;
        uint32_t parent = 0;
        Move move;
    };
    struct Candidate {
        int32_t score = 0;
        uint32_t order = 0;
        Kept kept;
    };
    std::vector<Kept> kept;
    KeySet seen;
    State root = start;
    PlaySafeCards(root, true, nullptr);
    if (HidesNothing(root))
        return SolverVerdict::Won;
    seen.Insert(KeyOf(root, {}));
    kept.push_back({ root, {}, 0, {} });
    std::vector<Move> moves;
    std::vector<Candidate> candidates;
    for (size_t begin = 0, end = 1; begin < end; begin = end, end = kept.size()) {
        candidates.clear();
        for (size_t index = begin; index < end; ++index) {
            if (nodes >= nodeLimit || OutOfBudget())
                return SolverVerdict::Undecided;
            ++nodes;
            const State parent = kept[index].state;
            moves.clear();
            Generate(parent, kept[index].owed, true, moves);
            for (const Move& move : moves) {
                State child = parent;
                Apply(child, move);
                Owed owed = OwedAfter(parent, move);
                if (!LaysCard(move)) {
                    PlaySafeCards(child, true, nullptr);
                    if (HidesNothing(child)) {
                        std::vector<Move> reversed { move };
                        for (size_t i = index; i != 0; i = kept[i].parent)
                            reversed.push_back(kept[i].move);
                        chosen.assign(reversed.rbegin(), reversed.rend());
                        return SolverVerdict::Won;
                    }
                    const Column& bared = child.columns[owed.column];
                    if (owed.duty == Duty::Use && bared.size != parent.columns[owed.column].size - move.count)
                        owed = {};
                    if (!CanPay(child, owed))
                        continue;
                }
                if (owed.duty != Duty::None && seen.Contains(KeyOf(child, {})))
                    continue;
                if (!seen.Insert(KeyOf(child, owed)))
                    continue;
                // Among equally promising positions the move the walks would try first goes first.
                candidates.push_back(
                    { Promise(child) * 1000 - move.score / 10, static_cast<uint32_t>(candidates.size()),
                        { child, owed, static_cast<uint32_t>(index), move } });
            }
        }
        if (candidates.size() > kBeamWidth) {
            std::nth_element(candidates.begin(), candidates.begin() + kBeamWidth, candidates.end(),
                [](const Candidate& a, const Candidate& b) {
                    return a.score != b.score ? a.score < b.score : a.order < b.order;
                });
            candidates.resize(kBeamWidth);
        }
        for (const Candidate& candidate : candidates)
            kept.push_back(candidate.kept);
    }
    return SolverVerdict::Lost;
}

// Plays the chosen moves again from the start, with the safe cards that followed each and the
// closing run to the foundations, on a copy of the table, where a talon card is first drawn to the
// top of the waste.
std::vector<SolverStep> Search::Steps(const std::vector<Move>& chosen, bool eager) const
{
    std::vector<Move> played;
    State state = start;
    PlaySafeCards(state, eager, &played);
    for (const Move& move : chosen) {
        Apply(state, move);
        played.push_back(move);
        if (!LaysCard(move))
            PlaySafeCards(state, eager, &played);
    }
    PlayOutEverything(state, played);

    TableModel sim = table;
    State replay = start;
    std::vector<SolverStep> steps;
    auto foundationOf = [&](int material) {
        for (int n = 1; n <= TableModel::kFoundations; ++n) {
            const CardPile& pile = sim.At({ PileKind::Foundation, n });
            if (!pile.cards.empty() && pile.cards.front().material == material)
                return n;
        }
        for (int n = 1; n <= TableModel::kFoundations; ++n)
            if (sim.At({ PileKind::Foundation, n }).cards.empty())
                return n;
        throw std::logic_error("no foundation can take that suit");
    };
    auto drawToTop = [&](CardId card) {
        const CardFace& face = kFaces[card];
        auto onTop = [&] {
            const CardPile& waste = sim.At({ PileKind::Waste, 0 });
            return !waste.cards.empty() && waste.cards.back().number == face.number
                && waste.cards.back().material == face.material;
        };
        for (size_t draws = 0; !onTop(); ++draws) {
            if (draws > 2 * kMaxTalon + 2 || !sim.Draw())
                throw std::logic_error("the solver's talon card never came to the top of the waste");
            steps.push_back({ SolverStep::Kind::Draw, {} });
        }
    };
    for (const Move& move : played) {
        CardId card = MovingCard(replay, move);
        int material = SuitIndexOf(card) + 1;
        TableMove step;
        switch (move.kind) {
        case MoveKind::ColumnToFoundation:
            step = { { PileKind::Column, move.from + 1 }, { PileKind::Foundation, foundationOf(material) },
                1 };
            break;
        case MoveKind::ColumnToColumn:
            step = { { PileKind::Column, move.from + 1 }, { PileKind::Column, move.to + 1 }, move.count };
            break;
        case MoveKind::TalonToFoundation:
            drawToTop(card);
            step = { { PileKind::Waste, 0 }, { PileKind::Foundation, foundationOf(material) }, 1 };
            break;
        case MoveKind::TalonToColumn:
            drawToTop(card);
            step = { { PileKind::Waste, 0 }, { PileKind::Column, move.to + 1 }, 1 };
            break;
        case MoveKind::FoundationToColumn:
            step = { { PileKind::Foundation, foundationOf(material) }, { PileKind::Column, move.to + 1 }, 1 };
            break;
        }
        if (!sim.Apply(step).done)
            throw std::logic_error("the table refused a move the solver found");
        steps.push_back({ SolverStep::Kind::Move, step });
        Apply(replay, move);
    }
    return steps;
}

} // namespace solver_search

SolverResult Solver::Solve(const TableModel& table, const SolverBudget& budget)
{
    return solver_search::Search(table, budget).Run();
}
