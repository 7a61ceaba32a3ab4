#include "table/Solver.h"

#include "table/TableRules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace {

constexpr int kSuits = 4;
constexpr int kRanks = 13;
constexpr size_t kDeck = TableModel::kDeckSize;
// A dealt stock holds 24 cards and play only ever takes cards out of it.
constexpr size_t kMaxTalon = 24;
constexpr size_t kMaxHidden = 15;
constexpr size_t kColumnCapacity = kMaxHidden + kRanks;
constexpr size_t kStopCheckEvery = 256;
// Positions the first round of the narrow walk may search; each round after it doubles that, and the
// full walk gets as many again each round.
constexpr size_t kFirstRound = 2000;
// How far a later round of the narrow walk may shift a move's place among the moves it tries first.
constexpr int kJitter = 300;
// How many positions each layer of the beam keeps, and how many positions it may open in all.
constexpr size_t kBeamWidth = 300;
constexpr size_t kBeamNodes = 100'000;

// A card as one small number: suit by suit, ace to king, as the table creates them.
using CardId = uint8_t;

constexpr CardId IdOf(int number, int material)
{
    return static_cast<CardId>((material - 1) * kRanks + number - 1);
}

constexpr int NumberOf(CardId id)
{
    return id % kRanks + 1;
}

constexpr int SuitIndexOf(CardId id)
{
    return id / kRanks;
}

constexpr std::array<CardFace, kDeck> kFaces = [] {
    std::array<CardFace, kDeck> faces {};
    for (size_t id = 0; id < kDeck; ++id)
        faces[id] = { static_cast<int>(id % kRanks) + 1, static_cast<int>(id / kRanks) + 1, true };
    return faces;
}();

std::span<const CardFace> One(CardId id)
{
    return { &kFaces[id], 1 };
}

struct Column {
    std::array<CardId, kColumnCapacity> cards {};
    uint8_t size = 0;
    // The first `hidden` cards lie face down; the rest are one face-up run.
    uint8_t hidden = 0;

    [[nodiscard]] CardId Top() const { return cards[size - 1U]; }
};

struct State {
    std::array<Column, TableModel::kColumns> columns;
    // Cards on the foundation of each suit.
    std::array<uint8_t, kSuits> foundation {};
    // One bit per card still in the stock or the waste. With one card drawn at a time and no limit on
    // recycles every one of them can be brought to the top of the waste, so which one lies on top is
    // no part of what can still be won.
    uint32_t talon = 0;
};

enum class MoveKind : uint8_t {
    ColumnToFoundation,
    ColumnToColumn,
    TalonToFoundation,
    TalonToColumn,
    FoundationToColumn
};

// What the move just made leaves the next one to do. A move that does none of it could as well have
// waited until just before the one that does, so the search tries only the moves that do.
enum class Duty : uint8_t {
    None,
    // A card laid on the column from the talon or a foundation is covered, or, for a foundation's
    // card, the one under it follows it down.
    Cover,
    // The face-up card that a run moving off it left bare goes up or is covered.
    Use,
    // The column a run just left empty takes a king.
    Fill
};

struct Owed {
    Duty duty = Duty::None;
    uint8_t column = 0;
};

struct Move {
    MoveKind kind = MoveKind::ColumnToFoundation;
    // A column, a talon slot or a suit index, by the kind.
    uint8_t from = 0;
    uint8_t to = 0;
    uint8_t count = 1;
    int16_t score = 0;
};

bool FitsColumn(CardId card, const Column& column)
{
    if (column.size == 0)
        return CanPlace(One(card), PileKind::Column, {});
    return CanPlace(One(card), PileKind::Column, One(column.Top()));
}

bool FitsFoundation(CardId card, const State& state)
{
    int height = state.foundation[static_cast<size_t>(SuitIndexOf(card))];
    if (height == 0)
        return CanPlace(One(card), PileKind::Foundation, {});
    return CanPlace(One(card), PileKind::Foundation, One(IdOf(height, SuitIndexOf(card) + 1)));
}

// Whether the cards of the other suits that lie within reach of the card are up already: those of
// the other colour from that many ranks below it, those of its own colour from one rank further
// down.
bool OthersAreUpFrom(CardId card, const State& state, int ranksBelow)
{
    int number = NumberOf(card);
    int material = SuitIndexOf(card) + 1;
    for (int other = 1; other <= kSuits; ++other) {
        if (other == material)
            continue;
        int needed = DiffersInColour(material, other) ? number - ranksBelow : number - ranksBelow - 1;
        if (state.foundation[static_cast<size_t>(other - 1)] < needed)
            return false;
    }
    return true;
}

// A card that may go to its foundation is better there once nothing still in play could want to lie
// on it: both cards one rank below of the other colour are up already, and so is the other suit of
// its colour two ranks below, so no chain of foundation cards brought back down could hold a card
// that is still in play.
bool IsSafeToFoundation(CardId card, const State& state)
{
    return NumberOf(card) <= 2 || OthersAreUpFrom(card, state, 1);
}

// The face-up run falls one rank a card from its head, so the one card of it that could go where a
// card of that rank is wanted is found by counting; the size of the column when the run holds none.
size_t RunIndexOf(const Column& column, int number)
{
    if (column.size == 0)
        return 0;
    int head = NumberOf(column.cards[column.hidden]);
    if (number > head || number < NumberOf(column.Top()))
        return column.size;
    return column.hidden + static_cast<size_t>(head - number);
}

// Calls f with both cards of the other colour one rank below the card: the only ones that could lie
// on it in a column.
template <typename F> void ForEachCardOnto(CardId card, F&& f)
{
    int number = NumberOf(card);
    if (number == 1)
        return;
    for (int material = 1; material <= kSuits; ++material)
        if (DiffersInColour(SuitIndexOf(card) + 1, material))
            f(IdOf(number - 1, material));
}

void TurnUpTop(Column& column)
{
    if (column.size > 0 && column.hidden == column.size)
        --column.hidden;
}

void Push(Column& column, CardId card)
{
    column.cards[column.size++] = card;
}

class Search {
public:
    Search(const TableModel& table, const SolverBudget& budget);
    SolverResult Run();

private:
    // The exact position, with the columns sorted, so that positions differing only in where columns
    // stand are searched once, and what the last move left the next to do. 7 columns of 29 bits, 4
    // foundations of 4 bits, 24 talon bits and 8 bits of duty.
    struct Key {
        std::array<uint64_t, 4> words {};
        friend bool operator==(const Key& a, const Key& b)
        {
            return ((a.words[0] ^ b.words[0]) | (a.words[1] ^ b.words[1]) | (a.words[2] ^ b.words[2])
                       | (a.words[3] ^ b.words[3]))
                == 0;
        }
    };

    class KeySet {
    public:
        KeySet() { slots.resize(1U << 16); }
        // False when the key was there already.
        bool Insert(const Key& key);
        [[nodiscard]] bool Contains(const Key& key) const;

    private:
        void Grow();
        [[nodiscard]] static size_t Hash(const Key& key);
        std::vector<Key> slots;
        size_t count = 0;
    };

    struct Frame {
        State state;
        uint32_t begin = 0;
        uint32_t end = 0;
        uint32_t next = 0;
        // What the move into this position left the next move to do.
        Owed owed;
    };
    static constexpr uint8_t kNone = 0xFF;

    // One depth-first walk from the start, kept so that it can be taken up again where it stopped.
    struct Walk {
        // Only the moves that usually matter, to find most wins quickly, with every card that has a
        // place to come back down to put up at once; such a walk cannot prove a loss.
        bool narrow = false;
        // Which order of equally promising moves the walk tries; 0 keeps them as generated.
        uint32_t shuffle = 0;
        bool started = false;
        // Positions a narrow walk passes by because the full walk has reached them already and
        // searches them with every move there.
        const KeySet* passed = nullptr;
        KeySet seen;
        std::vector<Move> moves;
        std::vector<Frame> stack;
    };

    void Read();
    [[nodiscard]] CardId TalonCard(size_t slot) const { return talonCards[slot]; }
    [[nodiscard]] bool InTalon(const State& state, CardId card) const
    {
        return talonSlot[card] != kNone && (state.talon & (1U << talonSlot[card]));
    }
    [[nodiscard]] CardId MovingCard(const State& state, const Move& move) const;
    void Apply(State& state, const Move& move) const;
    // Where a card that fits its foundation lies: at the foot of its column's face-up run, on a
    // face-up card of its column, or in the talon.
    enum class Lies { OnTheColumnsFoot, OnItsColumn, InTheTalon };
    [[nodiscard]] static bool GoesUpAtOnce(CardId card, const State& state, Lies lies, bool eager);
    void PlaySafeCards(State& state, bool eager, std::vector<Move>* played) const;
    void PlayOutEverything(State& state, std::vector<Move>& played) const;
    void Generate(const State& state, const Owed& owed, bool narrow, std::vector<Move>& out) const;
    [[nodiscard]] static Owed OwedAfter(const State& state, const Move& move);
    [[nodiscard]] bool CanPay(const State& state, const Owed& owed) const;
    [[nodiscard]] static bool LaysCard(const Move& move);
    [[nodiscard]] bool CanBeCovered(const State& state, CardId card, size_t column) const;
    // Whether the card under a foundation's top could come down next, onto another column, once the
    // top lies on that column.
    [[nodiscard]] static bool CanFollowDown(const State& state, CardId card, size_t column);
    SolverVerdict Explore(Walk& walk, size_t nodeLimit, std::vector<Move>& chosen);
    SolverVerdict Beam(size_t nodeLimit, std::vector<Move>& chosen);
    [[nodiscard]] static int32_t Promise(const State& state);
    [[nodiscard]] static bool HidesNothing(const State& state);
    [[nodiscard]] static bool HasBuriedCard(const State& state);
    [[nodiscard]] static uint32_t ColumnCode(const Column& column, size_t origin);
    [[nodiscard]] Key KeyOf(const State& state, const Owed& owed) const;
    [[nodiscard]] bool OutOfBudget() const;
    [[nodiscard]] bool Stopped() const;
    [[nodiscard]] std::vector<SolverStep> Steps(const std::vector<Move>& chosen, bool eager) const;

    const TableModel& table;
    const SolverBudget& budget;
    std::array<CardId, kMaxTalon> talonCards {};
    // Where each card lies in the talon, for the cards that started there.
    std::array<uint8_t, kDeck> talonSlot {};
    size_t talonCount = 0;
    State start;
    size_t nodes = 0;
};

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

CardId Search::MovingCard(const State& state, const Move& move) const
{
    switch (move.kind) {
    case MoveKind::ColumnToFoundation:
        return state.columns[move.from].Top();
    case MoveKind::ColumnToColumn: {
        const Column& column = state.columns[move.from];
        return column.cards[column.size - move.count];
    }
    case MoveKind::TalonToFoundation:
    case MoveKind::TalonToColumn:
        return TalonCard(move.from);
    case MoveKind::FoundationToColumn:
        return IdOf(state.foundation[move.from], move.from + 1);
    }
    return 0;
}

void Search::Apply(State& state, const Move& move) const
{
    CardId card = MovingCard(state, move);
    switch (move.kind) {
    case MoveKind::ColumnToFoundation: {
        Column& column = state.columns[move.from];
        --column.size;
        TurnUpTop(column);
        ++state.foundation[static_cast<size_t>(SuitIndexOf(card))];
        break;
    }
    case MoveKind::ColumnToColumn: {
        Column& from = state.columns[move.from];
        Column& to = state.columns[move.to];
        for (size_t i = from.size - move.count; i < from.size; ++i)
            Push(to, from.cards[i]);
        from.size = static_cast<uint8_t>(from.size - move.count);
        TurnUpTop(from);
        break;
    }
    case MoveKind::TalonToFoundation:
        state.talon &= ~(1U << move.from);
        ++state.foundation[static_cast<size_t>(SuitIndexOf(card))];
        break;
    case MoveKind::TalonToColumn:
        state.talon &= ~(1U << move.from);
        Push(state.columns[move.to], card);
        break;
    case MoveKind::FoundationToColumn:
        --state.foundation[move.from];
        Push(state.columns[move.to], card);
        break;
    }
}

// Besides the safe cards, a card is put up at once where it could come back down just as well
// whenever it is wanted. From the top of a column onto a face-up card of that column it always can:
// until it is wanted nothing can go onto the card under it, so that card stays on top, and should a
// lower card of its suit be wanted down first, the card comes back onto that one and the lower card
// follows it. From the talon it can come down as a talon card is laid, but with no card to come back
// onto it keeps the lower cards of its suit from coming down, which only matters while a card in play
// could want to lie on one of them; with the other colour up from two ranks below and its own colour
// from three, none can. An eager walk puts a talon card up regardless, which loses the rare win that
// needs one of them down.
bool Search::GoesUpAtOnce(CardId card, const State& state, Lies lies, bool eager)
{
    if (!FitsFoundation(card, state))
        return false;
    if (IsSafeToFoundation(card, state))
        return true;
    switch (lies) {
    case Lies::OnTheColumnsFoot:
        return false;
    case Lies::OnItsColumn:
        return true;
    case Lies::InTheTalon:
        return eager || OthersAreUpFrom(card, state, 2);
    }
    return false;
}

void Search::PlaySafeCards(State& state, bool eager, std::vector<Move>* played) const
{
    bool changed = true;
    auto play = [&](const Move& move) {
        Apply(state, move);
        if (played)
            played->push_back(move);
        changed = true;
    };
    while (changed) {
        changed = false;
        for (uint8_t n = 0; n < TableModel::kColumns; ++n) {
            const Column& column = state.columns[n];
            Lies lies = column.size > column.hidden + 1U ? Lies::OnItsColumn : Lies::OnTheColumnsFoot;
            if (column.size > 0 && GoesUpAtOnce(column.Top(), state, lies, eager))
                play({ MoveKind::ColumnToFoundation, n });
        }
        for (uint8_t slot = 0; slot < talonCount; ++slot)
            if ((state.talon & (1U << slot)) && GoesUpAtOnce(TalonCard(slot), state, Lies::InTheTalon, eager))
                play({ MoveKind::TalonToFoundation, slot });
    }
}

// With no card face down the lowest card left always lies on top of a column or in the talon and
// always fits its foundation, so the game is won by putting them up lowest first.
void Search::PlayOutEverything(State& state, std::vector<Move>& played) const
{
    for (bool changed = true; changed;) {
        changed = false;
        for (uint8_t n = 0; n < TableModel::kColumns; ++n) {
            while (state.columns[n].size > 0 && FitsFoundation(state.columns[n].Top(), state)) {
                Move move { MoveKind::ColumnToFoundation, n };
                Apply(state, move);
                played.push_back(move);
                changed = true;
            }
        }
        for (uint8_t slot = 0; slot < talonCount; ++slot) {
            if ((state.talon & (1U << slot)) && FitsFoundation(TalonCard(slot), state)) {
                Move move { MoveKind::TalonToFoundation, slot };
                Apply(state, move);
                played.push_back(move);
                changed = true;
            }
        }
    }
    for (uint8_t height : state.foundation)
        if (height != kRanks)
            throw std::logic_error("the solver could not play out a position with every card face up");
}

// A card laid on a column from the talon or a foundation could as well wait there until a card is
// to be put on it: until then it only rides along with the run below it, and it can go to its
// foundation from the talon as well. The one thing a foundation top does by leaving is let the card
// under it come down too. So such a card is only laid when the very next move covers it or, for a
// foundation's card, brings the one under it down after it.
bool Search::LaysCard(const Move& move)
{
    return move.kind == MoveKind::TalonToColumn || move.kind == MoveKind::FoundationToColumn;
}

// A card laid from the talon or a foundation, a run moved off a face-up card of its column and a
// column emptied each change nothing that another move needs until the move they owe is made:
// until then the laid card, the moved run and the bare card only wait, and a run can as well be
// moved along with the cards under it and leave them later. So any win can wait with each such
// move until just before the move it owes, which is all the search tries after it.
Owed Search::OwedAfter(const State& state, const Move& move)
{
    if (LaysCard(move))
        return { Duty::Cover, move.to };
    if (move.kind != MoveKind::ColumnToColumn)
        return {};
    const Column& from = state.columns[move.from];
    size_t k = from.size - move.count;
    if (k > from.hidden)
        return { Duty::Use, move.from };
    if (k == 0)
        return { Duty::Fill, move.from };
    return {};
}

// Whether some move could do what is owed: the bare card fits its foundation or a card that could
// cover it lies free, or a king could come into the empty column.
bool Search::CanPay(const State& state, const Owed& owed) const
{
    const Column& column = state.columns[owed.column];
    switch (owed.duty) {
    case Duty::None:
    case Duty::Cover:
        return true;
    case Duty::Use:
        return FitsFoundation(column.Top(), state) || CanBeCovered(state, column.Top(), owed.column);
    case Duty::Fill:
        break;
    }
    for (const Column& other : state.columns)
        if (other.hidden > 0 && NumberOf(other.cards[other.hidden]) == kRanks)
            return true;
    for (int material = 1; material <= kSuits; ++material)
        if (InTalon(state, IdOf(kRanks, material))
            || state.foundation[static_cast<size_t>(material - 1)] == kRanks)
            return true;
    return false;
}

bool Search::CanFollowDown(const State& state, CardId card, size_t column)
{
    if (NumberOf(card) == 1)
        return false;
    CardId below = static_cast<CardId>(card - 1);
    for (size_t n = 0; n < TableModel::kColumns; ++n)
        if (n != column && state.columns[n].size > 0 && FitsColumn(below, state.columns[n]))
            return true;
    return false;
}

bool Search::CanBeCovered(const State& state, CardId card, size_t column) const
{
    for (size_t n = 0; n < TableModel::kColumns; ++n) {
        const Column& other = state.columns[n];
        if (n == column)
            continue;
        size_t k = RunIndexOf(other, NumberOf(card) - 1);
        if (k < other.size && CanPlace(One(other.cards[k]), PileKind::Column, One(card)))
            return true;
    }
    // A card from the talon or a foundation that covers it owes a cover in turn, or a foundation's
    // card the one under it following it down, so only a ladder of them ending in a column's card
    // or in a card that can follow down covers the card for good.
    bool covered = false;
    ForEachCardOnto(card, [&](CardId onto) {
        if (covered)
            return;
        if (InTalon(state, onto))
            covered = CanBeCovered(state, onto, column);
        else if (state.foundation[static_cast<size_t>(SuitIndexOf(onto))] == NumberOf(onto))
            covered = CanBeCovered(state, onto, column) || CanFollowDown(state, onto, column);
    });
    return covered;
}

void Search::Generate(const State& state, const Owed& owed, bool narrow, std::vector<Move>& out) const
{
    size_t firstEmpty = TableModel::kColumns;
    for (size_t n = 0; n < TableModel::kColumns; ++n)
        if (state.columns[n].size == 0) {
            firstEmpty = n;
            break;
        }
    // Empty columns are all alike, so a king is only ever tried in the first of them.
    auto open = [&](size_t to) {
        switch (owed.duty) {
        case Duty::None:
            return state.columns[to].size > 0 || to == firstEmpty;
        case Duty::Cover:
        case Duty::Use:
            return to == owed.column;
        case Duty::Fill:
            return to == firstEmpty;
        }
        return false;
    };
    bool free = owed.duty == Duty::None;
    auto add = [&](MoveKind kind, size_t from, size_t to, size_t count, int score) {
        out.push_back({ kind, static_cast<uint8_t>(from), static_cast<uint8_t>(to),
            static_cast<uint8_t>(count), static_cast<int16_t>(score) });
    };

    bool kingWaiting = false;
    for (const Column& column : state.columns)
        if (column.hidden > 0 && NumberOf(column.cards[column.hidden]) == kRanks)
            kingWaiting = true;
    for (int material = 1; material <= kSuits; ++material)
        kingWaiting = kingWaiting || InTalon(state, IdOf(kRanks, material));
    for (size_t from = 0; from < TableModel::kColumns; ++from) {
        const Column& column = state.columns[from];
        if (column.size == 0)
            continue;
        bool topRevealsCard = column.hidden > 0 && column.size == column.hidden + 1;
        if ((free || (owed.duty == Duty::Use && from == owed.column)) && FitsFoundation(column.Top(), state))
            add(MoveKind::ColumnToFoundation, from, 0, 1, topRevealsCard ? 950 : 800);
        for (size_t to = 0; to < TableModel::kColumns; ++to) {
            if (to == from || !open(to))
                continue;
            const Column& target = state.columns[to];
            size_t k = target.size == 0 ? column.hidden : RunIndexOf(column, NumberOf(target.Top()) - 1);
            if (k == column.size || !FitsColumn(column.cards[k], target))
                continue;
            bool whole = k == column.hidden;
            // A king already at the foot of its column gains nothing from an empty one.
            if (k == 0 && target.size == 0)
                continue;
            if (narrow && free && !whole && !FitsFoundation(column.cards[k - 1], state))
                continue;
            if (narrow && free && whole && column.hidden == 0 && !kingWaiting)
                continue;
            int score = 0;
            if (whole && column.hidden > 0)
                score = 1000 + 10 * column.hidden;
            else if (whole)
                score = 400;
            else
                score = FitsFoundation(column.cards[k - 1], state) ? 700 : 200;
            add(MoveKind::ColumnToColumn, from, to, column.size - k, score);
        }
    }
    for (size_t suit = 0; free && suit < kSuits; ++suit) {
        CardId card = IdOf(std::min<int>(state.foundation[suit] + 1, kRanks), static_cast<int>(suit) + 1);
        if (InTalon(state, card) && FitsFoundation(card, state))
            add(MoveKind::TalonToFoundation, talonSlot[card], 0, 1, 750);
    }
    for (size_t to = 0; to < TableModel::kColumns; ++to) {
        const Column& target = state.columns[to];
        if (!open(to))
            continue;
        auto lay = [&](CardId card) {
            if (InTalon(state, card) && FitsColumn(card, target) && CanBeCovered(state, card, to))
                add(MoveKind::TalonToColumn, talonSlot[card], to, 1, target.size == 0 ? 550 : 600);
        };
        if (target.size > 0)
            ForEachCardOnto(target.Top(), lay);
        else
            for (int material = 1; material <= kSuits; ++material)
                lay(IdOf(kRanks, material));
    }
    // Right after a foundation's top came down, the card under it may follow onto any column: that is
    // how several cards of one suit come down one after another, each waiting for the next to leave.
    size_t following = owed.duty == Duty::Cover
        ? static_cast<size_t>(SuitIndexOf(state.columns[owed.column].Top()))
        : kSuits;
    // The narrow walk takes no card back off a foundation: it finds most wins sooner without them.
    for (size_t suit = 0; !narrow && suit < kSuits; ++suit) {
        if (state.foundation[suit] == 0)
            continue;
        CardId card = IdOf(state.foundation[suit], static_cast<int>(suit) + 1);
        for (size_t to = 0; to < TableModel::kColumns; ++to) {
            bool reachable = suit == following
                ? to != owed.column && (state.columns[to].size > 0 || to == firstEmpty)
                : open(to);
            if (reachable && FitsColumn(card, state.columns[to])
                && (CanBeCovered(state, card, to) || CanFollowDown(state, card, to)))
                add(MoveKind::FoundationToColumn, suit, to, 1, 100);
        }
    }
}

bool Search::HidesNothing(const State& state)
{
    for (const Column& column : state.columns)
        if (column.hidden > 0)
            return false;
    return true;
}

// A card that lies face down, or at the foot of its column, stays where it lies until it leaves as the
// head of a run, onto one of the two cards it could go onto or, a king, into an empty column, or goes
// to its foundation after every lower card of its suit. Play never puts a card under another, so
// starting from the cards free to leave anyway (face up above the foot, in the talon, on a
// foundation) and adding each buried card once what it needs could be uncovered, any buried card
// left over can never leave, and the game cannot be won.
bool Search::HasBuriedCard(const State& state)
{
    constexpr uint8_t kFree = 0xFF;
    std::array<uint8_t, kDeck> column {};
    std::array<uint8_t, kDeck> level {};
    column.fill(kFree);
    std::array<bool, kDeck> leaves {};
    for (size_t n = 0; n < TableModel::kColumns; ++n) {
        const Column& c = state.columns[n];
        for (size_t i = 0; c.size > 0 && i <= c.hidden; ++i) {
            column[c.cards[i]] = static_cast<uint8_t>(n);
            level[c.cards[i]] = static_cast<uint8_t>(i);
        }
    }
    // Whether every buried card from that level of the column up has been found able to leave.
    auto clearFrom = [&](size_t n, size_t from) {
        const Column& c = state.columns[n];
        for (size_t i = from; i <= c.hidden; ++i)
            if (!leaves[c.cards[i]])
                return false;
        return true;
    };
    auto canLeave = [&](CardId card) {
        int number = NumberOf(card);
        int suit = SuitIndexOf(card);
        if (number == kRanks)
            return true;
        bool foundation = true;
        for (int lower = 1; lower < number && foundation; ++lower) {
            CardId below = IdOf(lower, suit + 1);
            foundation = column[below] == kFree || clearFrom(column[below], level[below]);
        }
        if (foundation)
            return true;
        for (int other = 1; other <= kSuits; ++other) {
            if (!DiffersInColour(suit + 1, other))
                continue;
            CardId parent = IdOf(number + 1, other);
            if (column[parent] == kFree || clearFrom(column[parent], level[parent] + 1U))
                return true;
        }
        return false;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t card = 0; card < kDeck; ++card)
            if (column[card] != kFree && !leaves[card] && canLeave(static_cast<CardId>(card))) {
                leaves[card] = true;
                changed = true;
            }
    }
    for (size_t card = 0; card < kDeck; ++card)
        if (column[card] != kFree && !leaves[card])
            return true;
    return false;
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

} // namespace

SolverResult Solver::Solve(const TableModel& table, const SolverBudget& budget)
{
    return Search(table, budget).Run();
}
