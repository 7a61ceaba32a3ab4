#pragma once

#include "table/CardPile.h"
#include "table/UndoMove.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

// One step of play between two piles: the top count cards of from, in their order, onto to.
struct TableMove {
    PileRef from;
    PileRef to;
    size_t count = 1;
};

// Where a card lies: its pile and its place in it, bottom first.
struct CardPlace {
    PileRef pile;
    size_t index = 0;

    friend bool operator==(const CardPlace&, const CardPlace&) = default;
};

// The thirteen piles of a Klondike deal as plain values, with the moves of play applied to them. The
// live table keeps its game in one of these: every drop, tap, draw, recycle, hint move, finish step and
// undo is applied here, and the cards on screen show what it holds.
class TableModel {
public:
    static constexpr int kColumns = 7;
    static constexpr int kFoundations = 4;
    static constexpr int kSuits = 4;
    static constexpr int kRanks = 13;
    static constexpr size_t kDeckSize = 52;

    TableModel();

    // Suit by suit, ace to king, face down: the order in which the table creates its cards.
    [[nodiscard]] static std::vector<CardFace> NewDeck();
    // The deal's shuffle as positions into a deck of that size, drawn from the platform generator.
    [[nodiscard]] static std::vector<size_t> ShuffleOrder(size_t count);
    // The same shuffle drawn from a generator of its own, so that a seed alone tells the deal.
    [[nodiscard]] static std::vector<size_t> ShuffleOrder(size_t count, std::mt19937& generator);
    [[nodiscard]] static std::vector<CardFace> ShuffledDeck();

    // Column n takes the next n cards from the front of the deck, only its top face up; the rest is
    // the stock, its front dealt first.
    void Deal(const std::vector<CardFace>& deck);

    [[nodiscard]] CardPile& At(PileRef ref);
    [[nodiscard]] const CardPile& At(PileRef ref) const;
    [[nodiscard]] std::optional<PileRef> Find(int number, int material) const;
    // Where the card lies, looked up in an index the model builds again after any change; the first
    // place in the order stock, waste, columns, foundations when a card lies in two. Not for readers on
    // several threads at once.
    [[nodiscard]] std::optional<CardPlace> Locate(int number, int material) const;
    [[nodiscard]] static bool IsColumn(PileRef ref)
    {
        return ref.kind == PileKind::Column && IsNumbered(ref);
    }
    [[nodiscard]] static bool IsFoundation(PileRef ref)
    {
        return ref.kind == PileKind::Foundation && IsNumbered(ref);
    }
    // Whether a column's or a foundation's number is one the table has; the stock and waste always are.
    [[nodiscard]] static bool IsNumbered(PileRef ref);

    [[nodiscard]] bool CanApply(const TableMove& move) const;
    // Whether the move was legal and made; a column left with a face-down top turns it up.
    struct Applied {
        bool done = false;
        bool turnedUp = false;
    };
    Applied Apply(const TableMove& move);
    // A move a player may make: a legal one that changes something. An ace carried between two empty
    // foundations would change nothing, so it is none.
    [[nodiscard]] bool CanPlay(const TableMove& move) const;
    // One card from the stock face up onto the waste, or with the stock empty the waste turned
    // back into the stock bottom first; false when both are empty.
    bool Draw();
    // The two halves of Draw: false when the stock, or the waste, is empty.
    bool DrawOne();
    bool Recycle();
    // Applies the inverse of a recorded step; false, changing nothing, when the piles do not hold what
    // the step left behind.
    bool TakeBack(const undoMove& step);
    // The finish gathers the whole deck, in the order it will fly, into the stock it flies from; the
    // foundations keep what they hold.
    void GatherForFinish(const std::vector<CardFace>& deck);
    // A card the finish sends home shows its face; an ace not yet on a foundation is laid on that one.
    void SendHome(size_t stockIndex, std::optional<int> acesFoundation);
    // Turns up every column's face-down top, as play always leaves them; for positions laid out by hand.
    void TurnUpColumnTops();

private:
    // Turns up the column's top card when it lies face down; true when it did.
    static bool TurnUpExposed(CardPile& column);

    void BuildIndex() const;

    // Where each card of the deck lies, by its place in NewDeck; a pile number of 0 for none.
    struct Indexed {
        uint8_t pile = 0;
        uint8_t index = 0;
    };
    mutable std::array<Indexed, kDeckSize> places {};
    mutable bool indexed = false;
    CardPile stock { PileKind::Stock, {} };
    CardPile waste { PileKind::Waste, {} };
    std::array<CardPile, kColumns> columns;
    std::array<CardPile, kFoundations> foundations;
};
