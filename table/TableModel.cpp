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
    for (int material = 1; material <= 4; ++material)
        for (int number = 1; number <= 13; ++number)
            deck.push_back({ number, material, false });
    return deck;
}

std::vector<size_t> TableModel::ShuffleOrder(size_t count)
{
    return ShuffleOrder(count, engine::Random::Generator());
}

std::vector<size_t> TableModel::ShuffleOrder(size_t count, std::mt19937& generator)
{
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = i;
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

void TableModel::Deal(const std::vector<CardFace>& deck)
{
    *this = TableModel();
    size_t next = 0;
    for (int n = 1; n <= kColumns; ++n) {
        CardPile& column = columns[static_cast<size_t>(n - 1)];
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

TableModel::Applied TableModel::Apply(const TableMove& move)
{
    Applied applied;
    if (!CanApply(move))
        return applied;
    CardPile& from = At(move.from);
    CardPile& to = At(move.to);
    auto first = from.cards.end() - static_cast<std::ptrdiff_t>(move.count);
    to.cards.insert(to.cards.end(), first, from.cards.end());
    from.cards.erase(first, from.cards.end());
    applied.done = true;
    if (from.kind == PileKind::Column && !from.cards.empty() && !from.cards.back().faceUp) {
        from.cards.back().faceUp = true;
        applied.turnedUp = true;
    }
    return applied;
}

bool TableModel::Draw()
{
    if (!stock.cards.empty()) {
        CardFace card = stock.cards.front();
        stock.cards.erase(stock.cards.begin());
        card.faceUp = true;
        waste.cards.push_back(card);
        return true;
    }
    if (waste.cards.empty())
        return false;
    // The waste goes back bottom first, so every pass deals the stock in the same order.
    for (CardFace card : waste.cards) {
        card.faceUp = false;
        stock.cards.push_back(card);
    }
    waste.cards.clear();
    return true;
}
