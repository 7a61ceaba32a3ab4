#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

class Card;

// A card's rectangle on the table, in world units.
struct CardBox {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
};

[[nodiscard]] CardBox BoxOf(const Card& card);

// Where a finger would tap the card at index of a pile, in screen pixels: the strip of it that the
// next card leaves uncovered (above that card in a column, left of it in the waste fan), else its
// centre. The focus ring taps there for the keyboard and the automation for its scripts.
[[nodiscard]] engine::Vec2 CardTapPoint(const std::vector<Card*>& pile, size_t index);
