#include "table/UndoMove.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
    UndoKind kind;
    std::optional<PileRef> from;
    bool canTakeBack;
};

} // namespace

TEST(UndoMove, CanTakeBack_OnlyTheStepsTheSequenceKnows)
{
    const PileRef stock { PileKind::Stock, 0 };
    const PileRef waste { PileKind::Waste, 0 };
    const PileRef column { PileKind::Column, 3 };
    const PileRef foundation { PileKind::Foundation, 2 };
    const Case cases[] = {
        { UndoKind::Draw, stock, true },
        { UndoKind::Draw, waste, false },
        { UndoKind::Draw, std::nullopt, false },
        { UndoKind::Recycle, waste, true },
        { UndoKind::Recycle, std::nullopt, true },
        { UndoKind::Single, waste, true },
        { UndoKind::Single, column, true },
        { UndoKind::Single, foundation, true },
        { UndoKind::Single, stock, false },
        { UndoKind::Single, std::nullopt, false },
        { UndoKind::Group, column, true },
        { UndoKind::Group, waste, false },
        { UndoKind::Group, foundation, false },
        { UndoKind::Group, std::nullopt, false },
    };
    for (const Case& c : cases) {
        undoMove step;
        step.kind = c.kind;
        step.from = c.from;
        EXPECT_EQ(step.CanTakeBack(), c.canTakeBack)
            << "kind " << static_cast<int>(c.kind) << " from pile " << undoMove::PileNumber(c.from);
    }
}

TEST(UndoMove, PileNumber_FollowsTheLoggedNumbering)
{
    EXPECT_EQ(undoMove::PileNumber(std::nullopt), 0);
    EXPECT_EQ(undoMove::PileNumber(PileRef { PileKind::Stock, 0 }), 1);
    EXPECT_EQ(undoMove::PileNumber(PileRef { PileKind::Waste, 0 }), 2);
    EXPECT_EQ(undoMove::PileNumber(PileRef { PileKind::Column, 1 }), 3);
    EXPECT_EQ(undoMove::PileNumber(PileRef { PileKind::Column, 7 }), 9);
    EXPECT_EQ(undoMove::PileNumber(PileRef { PileKind::Foundation, 1 }), 10);
    EXPECT_EQ(undoMove::PileNumber(PileRef { PileKind::Foundation, 4 }), 13);
}
