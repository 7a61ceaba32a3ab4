#pragma once

// The solver's search, shared by the files that make it up: its position, its moves and the walks
// over them.

#include "table/Solver.h"
#include "table/TableModel.h"
#include "table/TableRules.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace solver_search {

constexpr int kSuits = 4;
constexpr int kRanks = 13;
constexpr size_t kDeck = TableModel::kDeckSize;
// A dealt stock holds 24 cards and play only ever takes cards out of it.
constexpr size_t kMaxTalon = 24;
constexpr size_t kMaxHidden = 15;
constexpr size_t kColumnCapacity = kMaxHidden + kRanks;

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

inline constexpr std::array<CardFace, kDeck> kFaces = [] {
    std::array<CardFace, kDeck> faces {};
    for (size_t id = 0; id < kDeck; ++id)
        faces[id] = { static_cast<int>(id % kRanks) + 1, static_cast<int>(id / kRanks) + 1, true };
    return faces;
}();

// The card as a pile of one, as the table's rules take it.
std::span<const CardFace> One(CardId id);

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

bool FitsColumn(CardId card, const Column& column);
bool FitsFoundation(CardId card, const State& state);
// Whether the cards of the other suits that lie within reach of the card are up already: those of
// the other colour from that many ranks below it, those of its own colour from one rank further
// down.
bool OthersAreUpFrom(CardId card, const State& state, int ranksBelow);
bool IsSafeToFoundation(CardId card, const State& state);
// The face-up run falls one rank a card from its head, so the one card of it that could go where a
// card of that rank is wanted is found by counting; the size of the column when the run holds none.
size_t RunIndexOf(const Column& column, int number);
void TurnUpTop(Column& column);
void Push(Column& column, CardId card);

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

} // namespace solver_search
