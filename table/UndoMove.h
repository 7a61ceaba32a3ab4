#pragma once

#include "engine/core/Math.h"

#include <cstdint>

// One recorded step: where the moved card lay before the move.
struct undoMove {
    engine::Vec3 oldTempPos;
    int32_t oldList = 0;
    int32_t oldIndex = 0;
    int32_t oldSort = 0;
    bool OverBack = false;
};

// The piles as an undo record numbers them.
namespace UndoList {
inline constexpr int None = 0;
inline constexpr int Stock = 1;
inline constexpr int Waste = 2;
inline constexpr int FirstHorizontal = 3;
inline constexpr int FirstTarget = 10;
} // namespace UndoList

namespace UndoKind {
inline constexpr int Draw = 1;
inline constexpr int Recycle = 2;
inline constexpr int Single = 3;
inline constexpr int Group = 4;
} // namespace UndoKind
