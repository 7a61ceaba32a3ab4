#pragma once

// What the rules know of a card: its rank (1 ace to 13 king), its suit (1 and 2 red, 3 and 4 black)
// and whether it shows its face.
struct CardFace {
    int number = 1;
    int material = 1;
    bool faceUp = false;

    friend bool operator==(const CardFace&, const CardFace&) = default;
};
