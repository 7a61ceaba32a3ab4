#pragma once

#include "table/TableModel.h"

#include <optional>
#include <vector>

// A card the hint search looked at, and the pile a tap on it sends it (and the cards lying on it) to.
struct Hint {
    CardPlace card;
    std::optional<PileRef> to;
};

// The tap moves of one position, in the order the hint button shows them.
struct Hints {
    // The top card of the waste, of each column and of each foundation, in that order.
    std::vector<Hint> exposed;
    // In each column of two face-up cards or more, every face-up card but the top: a run's head.
    std::vector<Hint> runs;

    // The search's entry for the card at that place, if it looked at it.
    [[nodiscard]] const Hint* Of(const CardPlace& card) const;
};

// The hint search: a position in, the prepared tap moves out. Among several destinations the last one
// looked at wins, so a foundation beats any column; an ace goes to the first empty foundation and a king
// to the first empty column, unless it already lies deepest in its own.
class HintFinder {
public:
    [[nodiscard]] static Hints Find(const TableModel& model);
    // The same search into buffers kept from the last one, as the table runs it after every move.
    static void Find(const TableModel& model, Hints& into);
};
