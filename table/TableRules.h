#pragma once

#include "table/CardPile.h"

#include <span>

// Suits 1 and 2 are red, 3 and 4 black.
[[nodiscard]] bool DiffersInColour(int material, int otherMaterial);

// Whether the cards, bottom first, may be put onto a pile of that kind holding those cards. A column
// takes a king when empty and otherwise a face-up run that continues its face-up top downward in
// alternating colours; a foundation takes one card, an ace when empty and otherwise the next rank of
// its suit; the stock and the waste take nothing from play.
[[nodiscard]] inline bool CanPlace(
    std::span<const CardFace> cards, PileKind kind, std::span<const CardFace> pile);
[[nodiscard]] bool CanPlace(std::span<const CardFace> cards, const CardPile& pile);

// Defined here so that the hint search, which asks for every pair of exposed cards after each move,
// pays no call for it.
namespace table_rules {

inline constexpr int kAce = 1;
inline constexpr int kKing = 13;

[[nodiscard]] inline bool IsRed(int material)
{
    return material <= 2;
}

// The one comparison of colour and rank: a card goes on a column card one rank above it of the other
// colour, and on a foundation card one rank below it of its own suit.
[[nodiscard]] inline bool FollowsOnColumn(const CardFace& top, const CardFace& card)
{
    return top.faceUp && card.faceUp && IsRed(top.material) != IsRed(card.material)
        && top.number == card.number + 1;
}

[[nodiscard]] inline bool FollowsOnFoundation(const CardFace& top, const CardFace& card)
{
    return top.material == card.material && card.number == top.number + 1;
}

} // namespace table_rules

inline bool CanPlace(std::span<const CardFace> cards, PileKind kind, std::span<const CardFace> pile)
{
    using namespace table_rules;
    if (cards.empty())
        return false;
    const CardFace& head = cards.front();
    switch (kind) {
    case PileKind::Column:
        for (size_t i = 1; i < cards.size(); ++i)
            if (!FollowsOnColumn(cards[i - 1], cards[i]))
                return false;
        return pile.empty() ? head.faceUp && head.number == kKing : FollowsOnColumn(pile.back(), head);
    case PileKind::Foundation:
        if (cards.size() != 1)
            return false;
        return pile.empty() ? head.number == kAce : FollowsOnFoundation(pile.back(), head);
    case PileKind::Stock:
    case PileKind::Waste:
        return false;
    }
    return false;
}
