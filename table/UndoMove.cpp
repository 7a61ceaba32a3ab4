/*
 * Judges a recorded step by its kind and source pile, and gives each pile the number that the log
 * uses.
 */
#include "table/UndoMove.h"

bool undoMove::CanTakeBack() const
{
    // A recycle needs no source pile, so it is settled before the check on from.
    if (kind == UndoKind::Recycle)
        return true;
    if (!from)
        return false;
    switch (kind) {
    case UndoKind::Draw:
        return from->kind == PileKind::Stock;
    case UndoKind::Single:
        return from->kind != PileKind::Stock;
    case UndoKind::Group:
        return from->kind == PileKind::Column;
    case UndoKind::Recycle:
        break;
    }
    return true;
}

int32_t undoMove::PileNumber(const std::optional<PileRef>& pile)
{
    if (!pile)
        return 0;
    switch (pile->kind) {
    case PileKind::Stock:
        return 1;
    case PileKind::Waste:
        return 2;
    case PileKind::Column:
        // Indices start at 1, so column 7 gives 9 and foundation 1 follows with 10.
        return 2 + pile->index;
    case PileKind::Foundation:
        return 9 + pile->index;
    }
    return 0;
}
