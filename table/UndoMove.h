#pragma once

#include "table/CardPile.h"

#include <cstddef>
#include <cstdint>
#include <optional>

enum class UndoKind { Draw = 1, Recycle = 2, Single = 3, Group = 4 };

// One recorded step of play as a value: what kind of step, from which pile to which, how many cards,
// and whether it turned up the face-down card its first card lay on. Taking it back applies the
// inverse to the table's model; the cards on screen follow the model.
struct undoMove {
    UndoKind kind = UndoKind::Single;
    // No pile when the step came from none; such a step cannot be taken back.
    std::optional<PileRef> from;
    std::optional<PileRef> to;
    size_t count = 1;
    // Taking the step back turns the card the moved cards return onto face down again.
    bool OverBack = false;

    // Whether the undo sequence knows how to take this step back.
    [[nodiscard]] bool CanTakeBack() const;
    // The pile as the log numbers it: 1 stock, 2 waste, 3 to 9 columns, 10 to 13 foundations, 0 none.
    [[nodiscard]] static int32_t PileNumber(const std::optional<PileRef>& pile);
};
