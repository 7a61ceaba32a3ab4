#pragma once

#include "engine/core/Math.h"

#include <cstdint>

// The piles as an undo record numbers them: columns 1 to 7 follow FirstHorizontal, foundations 1 to 4
// follow FirstTarget.
enum class UndoList : int32_t { None = 0, Stock = 1, Waste = 2, FirstHorizontal = 3, FirstTarget = 10 };

[[nodiscard]] constexpr UndoList UndoColumn(int n)
{
    return static_cast<UndoList>(static_cast<int32_t>(UndoList::FirstHorizontal) + n - 1);
}
[[nodiscard]] constexpr UndoList UndoFoundation(int n)
{
    return static_cast<UndoList>(static_cast<int32_t>(UndoList::FirstTarget) + n - 1);
}
// The column (1 to 7) or foundation (1 to 4) a pile number names, 0 for any other pile.
[[nodiscard]] constexpr int UndoColumnOf(UndoList list)
{
    int32_t n = static_cast<int32_t>(list) - static_cast<int32_t>(UndoList::FirstHorizontal) + 1;
    return n >= 1 && n <= 7 ? n : 0;
}
[[nodiscard]] constexpr int UndoFoundationOf(UndoList list)
{
    int32_t n = static_cast<int32_t>(list) - static_cast<int32_t>(UndoList::FirstTarget) + 1;
    return n >= 1 && n <= 4 ? n : 0;
}

enum class UndoKind { Draw = 1, Recycle = 2, Single = 3, Group = 4 };

// One recorded step: where the moved card lay before the move.
struct undoMove {
    engine::Vec3 oldTempPos;
    UndoList oldList = UndoList::None;
    int32_t oldIndex = 0;
    int32_t oldSort = 0;
    bool OverBack = false;
};
