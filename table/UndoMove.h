#pragma once

#include "engine/core/Math.h"
#include "table/CardPile.h"

#include <cstdint>
#include <optional>
#include <vector>

class Card;

enum class UndoKind { Draw = 1, Recycle = 2, Single = 3, Group = 4 };

// One recorded step of play, taken before the piles change: what moved, from where to where, and
// where its first card lay.
struct undoMove {
    UndoKind kind = UndoKind::Single;
    // No pile when the card lay in none; such a step cannot be taken back.
    std::optional<PileRef> from;
    std::optional<PileRef> to;
    // The moved card, or a run head first.
    std::vector<Card*> cards;
    // The move turned up the face-down card its first card lay on; taking it back turns it down.
    bool OverBack = false;
    engine::Vec3 oldTempPos;
    int32_t oldIndex = 0;
    int32_t oldSort = 0;

    // Whether the undo sequence knows how to take this step back.
    [[nodiscard]] bool CanTakeBack() const;
    // The pile as the log numbers it: 1 stock, 2 waste, 3 to 9 columns, 10 to 13 foundations, 0 none.
    [[nodiscard]] static int32_t PileNumber(const std::optional<PileRef>& pile);
};
