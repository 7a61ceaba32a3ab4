#pragma once

#include "Canvas.h"

#include <string>

namespace artgen {

class AssetWriter;
class TextRenderer;

inline constexpr int kCardWidth = 140;
inline constexpr int kCardHeight = 190;

// Draws the 52 faces, the card backs, the special back and the stock and pile slots.
class CardPainter {
public:
    CardPainter(TextRenderer& text, AssetWriter& writer);
    void PaintAll();

    [[nodiscard]] Canvas Face(int rank, int suit);
    [[nodiscard]] Canvas Back(int style);
    [[nodiscard]] Canvas SpecialBack();
    [[nodiscard]] Canvas Slot(const std::string& mark);
    [[nodiscard]] Canvas Recycle();

    // Suits 1 and 2 are the red group, 3 and 4 the black one: 1 hearts, 2 diamonds, 3 spades, 4 clubs.
    [[nodiscard]] static std::string SuitGlyph(int suit);
    [[nodiscard]] static Rgba SuitColour(int suit);
    [[nodiscard]] static std::string RankText(int rank);

private:
    void DrawPip(Canvas& card, int suit, float cx, float cy, float height, bool upsideDown);
    void DrawCourt(Canvas& card, int rank, int suit);

    TextRenderer& text;
    AssetWriter& writer;
};

} // namespace artgen
