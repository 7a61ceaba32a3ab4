#pragma once

#include "table/CardFace.h"

#include <vector>

enum class PileKind { Stock, Waste, Column, Foundation };

// A pile by its kind and, for columns (1 to 7) and foundations (1 to 4), its number.
struct PileRef {
    PileKind kind = PileKind::Stock;
    int index = 0;

    friend bool operator==(const PileRef&, const PileRef&) = default;
};

// The cards of one pile, bottom first.
struct CardPile {
    PileKind kind = PileKind::Stock;
    std::vector<CardFace> cards;
};
