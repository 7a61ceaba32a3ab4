#include "table/TableRules.h"

namespace {

constexpr int kAce = 1;
constexpr int kKing = 13;

[[nodiscard]] bool IsRed(int material)
{
    return material <= 2;
}

// The one comparison of colour and rank: a card goes on a column card one rank above it of the
// other colour, and on a foundation card one rank below it of its own suit.
[[nodiscard]] bool FollowsOnColumn(const CardFace& top, const CardFace& card)
{
    return top.faceUp && card.faceUp && IsRed(top.material) != IsRed(card.material)
        && top.number == card.number + 1;
}

[[nodiscard]] bool FollowsOnFoundation(const CardFace& top, const CardFace& card)
{
    return top.material == card.material && card.number == top.number + 1;
}

} // namespace

bool DiffersInColour(int material, int otherMaterial)
{
    return IsRed(material) != IsRed(otherMaterial);
}

bool CanPlace(std::span<const CardFace> cards, PileKind kind, std::span<const CardFace> pile)
{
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

bool CanPlace(std::span<const CardFace> cards, const CardPile& pile)
{
    return CanPlace(cards, pile.kind, pile.cards);
}
