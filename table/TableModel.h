#pragma once

#include "table/CardPile.h"

#include <array>
#include <cstddef>
#include <optional>
#include <random>
#include <vector>

// One step of play between two piles: the top count cards of from, in their order, onto to.
struct TableMove {
    PileRef from;
    PileRef to;
    size_t count = 1;
};

// The thirteen piles of a Klondike deal as plain values, with the moves of play applied to them.
class TableModel {
public:
    static constexpr int kColumns = 7;
    static constexpr int kFoundations = 4;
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

    [[nodiscard]] bool CanApply(const TableMove& move) const;
    // Whether the move was legal and made; a column left with a face-down top turns it up.
    struct Applied {
        bool done = false;
        bool turnedUp = false;
    };
    Applied Apply(const TableMove& move);
    // One card from the stock face up onto the waste, or with the stock empty the waste turned
    // back into the stock bottom first; false when both are empty.
    bool Draw();

private:
    CardPile stock { PileKind::Stock, {} };
    CardPile waste { PileKind::Waste, {} };
    std::array<CardPile, kColumns> columns;
    std::array<CardPile, kFoundations> foundations;
};
