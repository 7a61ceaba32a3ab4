/*
 * Forwards to the header's inline rules: materials 2 and 3 differ in colour, 1 and 2 do not.
 */
#include "table/TableRules.h"

bool DiffersInColour(int material, int otherMaterial)
{
    return table_rules::IsRed(material) != table_rules::IsRed(otherMaterial);
}

bool CanPlace(std::span<const CardFace> cards, const CardPile& pile)
{
    return CanPlace(cards, pile.kind, pile.cards);
}
