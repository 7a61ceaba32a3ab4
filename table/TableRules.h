#pragma once

#include "table/CardPile.h"

#include <span>

// Suits 1 and 2 are red, 3 and 4 black.
[[nodiscard]] bool DiffersInColour(int material, int otherMaterial);

// Whether the cards, bottom first, may be put onto a pile of that kind holding those cards. A column
// takes a king when empty and otherwise a face-up run that continues its face-up top downward in
// alternating colours; a foundation takes one card, an ace when empty and otherwise the next rank of
// its suit; the stock and the waste take nothing from play.
[[nodiscard]] bool CanPlace(std::span<const CardFace> cards, PileKind kind, std::span<const CardFace> pile);
[[nodiscard]] bool CanPlace(std::span<const CardFace> cards, const CardPile& pile);
