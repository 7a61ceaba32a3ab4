/*
 * Keeps the cards of a solitaire table in piles and carries out the deal, the draws, the moves and
 * their undoing. Apply lets CanApply check a move, which leaves the question of what fits where to
 * CanPlace, before a card is shifted. The back of a pile's vector is its top card, except in the
 * stock, which is drawn from the front. Locate answers from an index built on demand, so code that
 * changes a pile has to clear the indexed flag or Locate would report old places.
 */
#include "table/TableModel.h"

#include "engine/core/Random.h"
#include "table/TableRules.h"

#include <stdexcept>
#include <string>

TableModel::TableModel()
{
    for (CardPile& column : columns)
        column.kind = PileKind::Column;
    for (CardPile& foundation : foundations)
        foundation.kind = PileKind::Foundation;
}

std::vector<CardFace> TableModel::NewDeck()
{
    std::vector<CardFace> deck;
    deck.reserve(kDeckSize);
    for (int material = 1; material <= kSuits; ++material)
        for (int number = 1; number <= kRanks; ++number)
            deck.push_back({ number, material, false });
    return deck;
}

std::vector<size_t> TableModel::ShuffleOrder(size_t count)
{
    return ShuffleOrder(count, engine::Random::Generator());
}

// The order depends on nothing but the count and the state of the generator, so the same state
// gives the same order again.
std::vector<size_t> TableModel::ShuffleOrder(size_t count, std::mt19937& generator)
{
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = i;
    // Each round fixes the last open position and shrinks the range: for three cards, k is drawn
    // from 0 to 2 and swapped into place 2, then from 0 to 1 and swapped into place 1. A count of
    // 0 or 1 draws nothing.
    for (size_t n = count; n > 1; --n) {
        // As the platform generator's Range(0, n) draws it.
        std::uniform_int_distribution<int> draw(0, static_cast<int>(n) - 1);
        size_t k = static_cast<size_t>(draw(generator));
        std::swap(order[k], order[n - 1]);
    }
    return order;
}

std::vector<CardFace> TableModel::ShuffledDeck()
{
    std::vector<CardFace> deck = NewDeck();
    std::vector<CardFace> shuffled;
    shuffled.reserve(deck.size());
    for (size_t i : ShuffleOrder(deck.size()))
        shuffled.push_back(deck[i]);
    return shuffled;
}

// The deck must not be one of this table's own piles, because the reset empties them before the
// cards are read.
void TableModel::Deal(const std::vector<CardFace>& deck)
{
    indexed = false;
    *this = TableModel();
    size_t next = 0;
    for (int n = 1; n <= kColumns; ++n) {
        CardPile& column = columns[static_cast<size_t>(n - 1)];
        // Column n takes the next n cards, so deck[0] goes to column 1, deck[1] and deck[2] to
        // column 2. A short deck leaves the later columns short or empty instead of failing.
        for (int k = 0; k < n && next < deck.size(); ++k) {
            column.cards.push_back(deck[next++]);
            column.cards.back().faceUp = false;
        }
        if (!column.cards.empty())
            column.cards.back().faceUp = true;
    }
    for (; next < deck.size(); ++next) {
        stock.cards.push_back(deck[next]);
        stock.cards.back().faceUp = false;
    }
}

CardPile& TableModel::At(PileRef ref)
{
    // The caller may change the pile through the reference, so the index is given up beforehand. A
    // reference kept past a later Locate no longer does this; fetch the pile again before changing
    // it.
    indexed = false;
    return const_cast<CardPile&>(static_cast<const TableModel&>(*this).At(ref));
}

const CardPile& TableModel::At(PileRef ref) const
{
    switch (ref.kind) {
    case PileKind::Stock:
        return stock;
    case PileKind::Waste:
        return waste;
    case PileKind::Column:
        // Columns and foundations count from 1, the arrays from 0. A number outside the range
        // falls through to the throw.
        if (ref.index >= 1 && ref.index <= kColumns)
            return columns[static_cast<size_t>(ref.index - 1)];
        break;
    case PileKind::Foundation:
        if (ref.index >= 1 && ref.index <= kFoundations)
            return foundations[static_cast<size_t>(ref.index - 1)];
        break;
    }
    throw std::out_of_range("no pile numbered " + std::to_string(ref.index) + " of that kind");
}

std::optional<PileRef> TableModel::Find(int number, int material) const
{
    auto holds = [&](const CardPile& pile) {
        for (const CardFace& card : pile.cards)
            if (card.number == number && card.material == material)
                return true;
        return false;
    };
    if (holds(stock))
        return PileRef { PileKind::Stock, 0 };
    if (holds(waste))
        return PileRef { PileKind::Waste, 0 };
    for (int n = 1; n <= kColumns; ++n)
        if (holds(columns[static_cast<size_t>(n - 1)]))
            return PileRef { PileKind::Column, n };
    for (int n = 1; n <= kFoundations; ++n)
        if (holds(foundations[static_cast<size_t>(n - 1)]))
            return PileRef { PileKind::Foundation, n };
    return std::nullopt;
}

// Const because it changes only the cached places, not the piles.
void TableModel::BuildIndex() const
{
    places = {};
    // Piles numbered 1 stock, 2 waste, 3 to 9 columns, 10 to 13 foundations, in the order of the search.
    auto index = [this](const CardPile& pile, uint8_t number) {
        for (size_t i = 0; i < pile.cards.size(); ++i) {
            const CardFace& card = pile.cards[i];
            if (card.number < 1 || card.number > kRanks || card.material < 1 || card.material > kSuits)
                continue;
            // Suit by suit, the same numbering as NewDeck: with 13 ranks, number 5 of material 2
            // lands at 13 + 4 = 17.
            Indexed& place = places[static_cast<size_t>((card.material - 1) * kRanks + card.number - 1)];
            // Pile 0 means not found yet, so the first place wins when a card lies in two piles,
            // as it does in Find.
            if (place.pile == 0)
                place = { number, static_cast<uint8_t>(i) };
        }
    };
    index(stock, 1);
    index(waste, 2);
    for (size_t n = 0; n < columns.size(); ++n)
        index(columns[n], static_cast<uint8_t>(3 + n));
    for (size_t n = 0; n < foundations.size(); ++n)
        index(foundations[n], static_cast<uint8_t>(3 + kColumns + n));
    indexed = true;
}

std::optional<CardPlace> TableModel::Locate(int number, int material) const
{
    if (number < 1 || number > kRanks || material < 1 || material > kSuits)
        return std::nullopt;
    if (!indexed)
        BuildIndex();
    Indexed place = places[static_cast<size_t>((material - 1) * kRanks + number - 1)];
    if (place.pile == 0)
        return std::nullopt;
    // Undoes the numbering of BuildIndex: with seven columns, pile 3 is column 1 and pile 10 is
    // foundation 10 - 2 - 7 = 1.
    PileRef pile;
    if (place.pile == 1)
        pile = { PileKind::Stock, 0 };
    else if (place.pile == 2)
        pile = { PileKind::Waste, 0 };
    else if (place.pile < 3 + kColumns)
        pile = { PileKind::Column, place.pile - 2 };
    else
        pile = { PileKind::Foundation, place.pile - 2 - kColumns };
    return CardPlace { pile, place.index };
}

bool TableModel::IsNumbered(PileRef ref)
{
    switch (ref.kind) {
    case PileKind::Column:
        return ref.index >= 1 && ref.index <= kColumns;
    case PileKind::Foundation:
        return ref.index >= 1 && ref.index <= kFoundations;
    case PileKind::Stock:
    case PileKind::Waste:
        return true;
    }
    return false;
}

// Throws through At when a pile number is out of range; CanPlay checks the numbers first.
bool TableModel::CanApply(const TableMove& move) const
{
    if (move.from == move.to || move.count == 0)
        return false;
    const CardPile& from = At(move.from);
    // Only a column gives up more than its top card, and the stock gives up cards only to a draw.
    if (move.count > from.cards.size() || from.kind == PileKind::Stock
        || (from.kind != PileKind::Column && move.count != 1))
        return false;
    std::span<const CardFace> moving(
        from.cards.end() - static_cast<std::ptrdiff_t>(move.count), from.cards.end());
    return CanPlace(moving, At(move.to));
}

// A refused move leaves the piles as they were and returns the default result.
TableModel::Applied TableModel::Apply(const TableMove& move)
{
    indexed = false;
    Applied applied;
    if (!CanApply(move))
        return applied;
    CardPile& from = At(move.from);
    CardPile& to = At(move.to);
    // The two piles differ, as CanApply made sure, so inserting into one keeps the iterators into
    // the other valid.
    auto first = from.cards.end() - static_cast<std::ptrdiff_t>(move.count);
    to.cards.insert(to.cards.end(), first, from.cards.end());
    from.cards.erase(first, from.cards.end());
    applied.done = true;
    applied.turnedUp = TurnUpExposed(from);
    return applied;
}

// Returns whether a card was really turned, which Apply hands on as turnedUp.
bool TableModel::TurnUpExposed(CardPile& column)
{
    if (column.kind != PileKind::Column || column.cards.empty() || column.cards.back().faceUp)
        return false;
    column.cards.back().faceUp = true;
    return true;
}

void TableModel::TurnUpColumnTops()
{
    indexed = false;
    for (CardPile& column : columns)
        TurnUpExposed(column);
}

bool TableModel::CanPlay(const TableMove& move) const
{
    if (!IsNumbered(move.from) || !IsNumbered(move.to))
        return false;
    return CanApply(move)
        && !(move.from.kind == PileKind::Foundation && move.to.kind == PileKind::Foundation);
}

// A call on an empty stock only turns the waste over; the next call draws the first card. False
// means both piles are empty.
bool TableModel::Draw()
{
    return DrawOne() || Recycle();
}

bool TableModel::DrawOne()
{
    indexed = false;
    if (stock.cards.empty())
        return false;
    CardFace card = stock.cards.front();
    stock.cards.erase(stock.cards.begin());
    card.faceUp = true;
    waste.cards.push_back(card);
    return true;
}

bool TableModel::Recycle()
{
    indexed = false;
    if (!stock.cards.empty() || waste.cards.empty())
        return false;
    // The waste goes back bottom first, so every pass deals the stock in the same order.
    for (CardFace card : waste.cards) {
        card.faceUp = false;
        stock.cards.push_back(card);
    }
    waste.cards.clear();
    return true;
}

// Reverses a step without asking the placing rules, since cards may return to where they could not
// be laid. Steps have to be taken back latest first, as cards come off the tops of the piles.
bool TableModel::TakeBack(const undoMove& step)
{
    indexed = false;
    if (!step.CanTakeBack())
        return false;
    switch (step.kind) {
    case UndoKind::Draw: {
        if (waste.cards.empty())
            return false;
        CardFace card = waste.cards.back();
        waste.cards.pop_back();
        card.faceUp = false;
        // Back to the front, where DrawOne takes its next card.
        stock.cards.insert(stock.cards.begin(), card);
        return true;
    }
    case UndoKind::Recycle:
        if (!waste.cards.empty())
            return false;
        for (CardFace card : stock.cards) {
            card.faceUp = true;
            waste.cards.push_back(card);
        }
        stock.cards.clear();
        return true;
    case UndoKind::Single:
    case UndoKind::Group:
        break;
    }
    if (!step.to || !IsNumbered(*step.to) || !IsNumbered(*step.from) || *step.to == *step.from)
        return false;
    size_t count = step.kind == UndoKind::Single ? 1 : step.count;
    CardPile& to = At(*step.to);
    CardPile& from = At(*step.from);
    if (count == 0 || count > to.cards.size())
        return false;
    // The card that the move had exposed is turned down before the others return, while it is
    // still the last of its pile.
    if (step.OverBack && !from.cards.empty())
        from.cards.back().faceUp = false;
    auto first = to.cards.end() - static_cast<std::ptrdiff_t>(count);
    from.cards.insert(from.cards.end(), first, to.cards.end());
    to.cards.erase(first, to.cards.end());
    return true;
}

// The foundations keep their cards; only the other piles are replaced.
void TableModel::GatherForFinish(const std::vector<CardFace>& deck)
{
    indexed = false;
    stock.cards = deck;
    waste.cards.clear();
    for (CardPile& column : columns)
        column.cards.clear();
}

// The card is copied, not removed, so the stock indices of the remaining cards stay valid from
// call to call. Without a valid foundation number it is only turned up.
void TableModel::SendHome(size_t stockIndex, std::optional<int> acesFoundation)
{
    indexed = false;
    if (stockIndex >= stock.cards.size())
        return;
    CardFace& card = stock.cards[stockIndex];
    card.faceUp = true;
    if (acesFoundation && *acesFoundation >= 1 && *acesFoundation <= kFoundations)
        foundations[static_cast<size_t>(*acesFoundation - 1)].cards.push_back(card);
}
