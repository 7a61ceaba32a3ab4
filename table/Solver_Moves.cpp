#include "table/Solver_Search.h"
#include "table/TableRules.h"

#include <algorithm>
#include <stdexcept>

// The moves of the search and the rules that say which of them it tries.
namespace solver_search {

std::span<const CardFace> One(CardId id)
{
    return { &kFaces[id], 1 };
}

bool FitsColumn(CardId card, const Column& column)
{
    if (column.size == 0)
        return CanPlace(One(card), PileKind::Column, {});
    return CanPlace(One(card), PileKind::Column, One(column.Top()));
}

bool FitsFoundation(CardId card, const State& state)
{
    int height = state.foundation[static_cast<size_t>(SuitIndexOf(card))];
    if (height == 0)
        return CanPlace(One(card), PileKind::Foundation, {});
    return CanPlace(One(card), PileKind::Foundation, One(IdOf(height, SuitIndexOf(card) + 1)));
}

bool OthersAreUpFrom(CardId card, const State& state, int ranksBelow)
{
    int number = NumberOf(card);
    int material = SuitIndexOf(card) + 1;
    for (int other = 1; other <= kSuits; ++other) {
        if (other == material)
            continue;
        int needed = DiffersInColour(material, other) ? number - ranksBelow : number - ranksBelow - 1;
        if (state.foundation[static_cast<size_t>(other - 1)] < needed)
            return false;
    }
    return true;
}

// A card that may go to its foundation is better there once nothing still in play could want to lie
// on it: both cards one rank below of the other colour are up already, and so is the other suit of
// its colour two ranks below, so no chain of foundation cards brought back down could hold a card
// that is still in play.
bool IsSafeToFoundation(CardId card, const State& state)
{
    return NumberOf(card) <= 2 || OthersAreUpFrom(card, state, 1);
}

size_t RunIndexOf(const Column& column, int number)
{
    if (column.size == 0)
        return 0;
    int head = NumberOf(column.cards[column.hidden]);
    if (number > head || number < NumberOf(column.Top()))
        return column.size;
    return column.hidden + static_cast<size_t>(head - number);
}

void TurnUpTop(Column& column)
{
    if (column.size > 0 && column.hidden == column.size)
        --column.hidden;
}

void Push(Column& column, CardId card)
{
    column.cards[column.size++] = card;
}

CardId Search::MovingCard(const State& state, const Move& move) const
{
    switch (move.kind) {
    case MoveKind::ColumnToFoundation:
        return state.columns[move.from].Top();
    case MoveKind::ColumnToColumn: {
        const Column& column = state.columns[move.from];
        return column.cards[column.size - move.count];
    }
    case MoveKind::TalonToFoundation:
    case MoveKind::TalonToColumn:
        return TalonCard(move.from);
    case MoveKind::FoundationToColumn:
        return IdOf(state.foundation[move.from], move.from + 1);
    }
    return 0;
}

void Search::Apply(State& state, const Move& move) const
{
    CardId card = MovingCard(state, move);
    switch (move.kind) {
    case MoveKind::ColumnToFoundation: {
        Column& column = state.columns[move.from];
        --column.size;
        TurnUpTop(column);
        ++state.foundation[static_cast<size_t>(SuitIndexOf(card))];
        break;
    }
    case MoveKind::ColumnToColumn: {
        Column& from = state.columns[move.from];
        Column& to = state.columns[move.to];
        for (size_t i = from.size - move.count; i < from.size; ++i)
            Push(to, from.cards[i]);
        from.size = static_cast<uint8_t>(from.size - move.count);
        TurnUpTop(from);
        break;
    }
    case MoveKind::TalonToFoundation:
        state.talon &= ~(1U << move.from);
        ++state.foundation[static_cast<size_t>(SuitIndexOf(card))];
        break;
    case MoveKind::TalonToColumn:
        state.talon &= ~(1U << move.from);
        Push(state.columns[move.to], card);
        break;
    case MoveKind::FoundationToColumn:
        --state.foundation[move.from];
        Push(state.columns[move.to], card);
        break;
    }
}

// Besides the safe cards, a card is put up at once where it could come back down just as well
// whenever it is wanted. From the top of a column onto a face-up card of that column it always can:
// until it is wanted nothing can go onto the card under it, so that card stays on top, and should a
// lower card of its suit be wanted down first, the card comes back onto that one and the lower card
// follows it. From the talon it can come down as a talon card is laid, but with no card to come back
// onto it keeps the lower cards of its suit from coming down, which only matters while a card in play
// could want to lie on one of them; with the other colour up from two ranks below and its own colour
// from three, none can. An eager walk puts a talon card up regardless, which loses the rare win that
// needs one of them down.
bool Search::GoesUpAtOnce(CardId card, const State& state, Lies lies, bool eager)
{
    if (!FitsFoundation(card, state))
        return false;
    if (IsSafeToFoundation(card, state))
        return true;
    switch (lies) {
    case Lies::OnTheColumnsFoot:
        return false;
    case Lies::OnItsColumn:
        return true;
    case Lies::InTheTalon:
        return eager || OthersAreUpFrom(card, state, 2);
    }
    return false;
}

void Search::PlaySafeCards(State& state, bool eager, std::vector<Move>* played) const
{
    bool changed = true;
    auto play = [&](const Move& move) {
        Apply(state, move);
        if (played)
            played->push_back(move);
        changed = true;
    };
    while (changed) {
        changed = false;
        for (uint8_t n = 0; n < TableModel::kColumns; ++n) {
            const Column& column = state.columns[n];
            Lies lies = column.size > column.hidden + 1U ? Lies::OnItsColumn : Lies::OnTheColumnsFoot;
            if (column.size > 0 && GoesUpAtOnce(column.Top(), state, lies, eager))
                play({ MoveKind::ColumnToFoundation, n });
        }
        for (uint8_t slot = 0; slot < talonCount; ++slot)
            if ((state.talon & (1U << slot)) && GoesUpAtOnce(TalonCard(slot), state, Lies::InTheTalon, eager))
                play({ MoveKind::TalonToFoundation, slot });
    }
}

// With no card face down the lowest card left always lies on top of a column or in the talon and
// always fits its foundation, so the game is won by putting them up lowest first.
void Search::PlayOutEverything(State& state, std::vector<Move>& played) const
{
    for (bool changed = true; changed;) {
        changed = false;
        for (uint8_t n = 0; n < TableModel::kColumns; ++n) {
            while (state.columns[n].size > 0 && FitsFoundation(state.columns[n].Top(), state)) {
                Move move { MoveKind::ColumnToFoundation, n };
                Apply(state, move);
                played.push_back(move);
                changed = true;
            }
        }
        for (uint8_t slot = 0; slot < talonCount; ++slot) {
            if ((state.talon & (1U << slot)) && FitsFoundation(TalonCard(slot), state)) {
                Move move { MoveKind::TalonToFoundation, slot };
                Apply(state, move);
                played.push_back(move);
                changed = true;
            }
        }
    }
    for (uint8_t height : state.foundation)
        if (height != kRanks)
            throw std::logic_error("the solver could not play out a position with every card face up");
}

// A card laid on a column from the talon or a foundation could as well wait there until a card is
// to be put on it: until then it only rides along with the run below it, and it can go to its
// foundation from the talon as well. The one thing a foundation top does by leaving is let the card
// under it come down too. So such a card is only laid when the very next move covers it or, for a
// foundation's card, brings the one under it down after it.
bool Search::LaysCard(const Move& move)
{
    return move.kind == MoveKind::TalonToColumn || move.kind == MoveKind::FoundationToColumn;
}

// A card laid from the talon or a foundation, a run moved off a face-up card of its column and a
// column emptied each change nothing that another move needs until the move they owe is made:
// until then the laid card, the moved run and the bare card only wait, and a run can as well be
// moved along with the cards under it and leave them later. So any win can wait with each such
// move until just before the move it owes, which is all the search tries after it.
Owed Search::OwedAfter(const State& state, const Move& move)
{
    if (LaysCard(move))
        return { Duty::Cover, move.to };
    if (move.kind != MoveKind::ColumnToColumn)
        return {};
    const Column& from = state.columns[move.from];
    size_t k = from.size - move.count;
    if (k > from.hidden)
        return { Duty::Use, move.from };
    if (k == 0)
        return { Duty::Fill, move.from };
    return {};
}

// Whether some move could do what is owed: the bare card fits its foundation or a card that could
// cover it lies free, or a king could come into the empty column.
bool Search::CanPay(const State& state, const Owed& owed) const
{
    const Column& column = state.columns[owed.column];
    switch (owed.duty) {
    case Duty::None:
    case Duty::Cover:
        return true;
    case Duty::Use:
        return FitsFoundation(column.Top(), state) || CanBeCovered(state, column.Top(), owed.column);
    case Duty::Fill:
        break;
    }
    for (const Column& other : state.columns)
        if (other.hidden > 0 && NumberOf(other.cards[other.hidden]) == kRanks)
            return true;
    for (int material = 1; material <= kSuits; ++material)
        if (InTalon(state, IdOf(kRanks, material))
            || state.foundation[static_cast<size_t>(material - 1)] == kRanks)
            return true;
    return false;
}

bool Search::CanFollowDown(const State& state, CardId card, size_t column)
{
    if (NumberOf(card) == 1)
        return false;
    CardId below = static_cast<CardId>(card - 1);
    for (size_t n = 0; n < TableModel::kColumns; ++n)
        if (n != column && state.columns[n].size > 0 && FitsColumn(below, state.columns[n]))
            return true;
    return false;
}

bool Search::CanBeCovered(const State& state, CardId card, size_t column) const
{
    for (size_t n = 0; n < TableModel::kColumns; ++n) {
        const Column& other = state.columns[n];
        if (n == column)
            continue;
        size_t k = RunIndexOf(other, NumberOf(card) - 1);
        if (k < other.size && CanPlace(One(other.cards[k]), PileKind::Column, One(card)))
            return true;
    }
    // A card from the talon or a foundation that covers it owes a cover in turn, or a foundation's
    // card the one under it following it down, so only a ladder of them ending in a column's card
    // or in a card that can follow down covers the card for good.
    bool covered = false;
    ForEachCardOnto(card, [&](CardId onto) {
        if (covered)
            return;
        if (InTalon(state, onto))
            covered = CanBeCovered(state, onto, column);
        else if (state.foundation[static_cast<size_t>(SuitIndexOf(onto))] == NumberOf(onto))
            covered = CanBeCovered(state, onto, column) || CanFollowDown(state, onto, column);
    });
    return covered;
}

void Search::Generate(const State& state, const Owed& owed, bool narrow, std::vector<Move>& out) const
{
    size_t firstEmpty = TableModel::kColumns;
    for (size_t n = 0; n < TableModel::kColumns; ++n)
        if (state.columns[n].size == 0) {
            firstEmpty = n;
            break;
        }
    // Empty columns are all alike, so a king is only ever tried in the first of them.
    auto open = [&](size_t to) {
        switch (owed.duty) {
        case Duty::None:
            return state.columns[to].size > 0 || to == firstEmpty;
        case Duty::Cover:
        case Duty::Use:
            return to == owed.column;
        case Duty::Fill:
            return to == firstEmpty;
        }
        return false;
    };
    bool free = owed.duty == Duty::None;
    auto add = [&](MoveKind kind, size_t from, size_t to, size_t count, int score) {
        out.push_back({ kind, static_cast<uint8_t>(from), static_cast<uint8_t>(to),
            static_cast<uint8_t>(count), static_cast<int16_t>(score) });
    };

    bool kingWaiting = false;
    for (const Column& column : state.columns)
        if (column.hidden > 0 && NumberOf(column.cards[column.hidden]) == kRanks)
            kingWaiting = true;
    for (int material = 1; material <= kSuits; ++material)
        kingWaiting = kingWaiting || InTalon(state, IdOf(kRanks, material));
    for (size_t from = 0; from < TableModel::kColumns; ++from) {
        const Column& column = state.columns[from];
        if (column.size == 0)
            continue;
        bool topRevealsCard = column.hidden > 0 && column.size == column.hidden + 1;
        if ((free || (owed.duty == Duty::Use && from == owed.column)) && FitsFoundation(column.Top(), state))
            add(MoveKind::ColumnToFoundation, from, 0, 1, topRevealsCard ? 950 : 800);
        for (size_t to = 0; to < TableModel::kColumns; ++to) {
            if (to == from || !open(to))
                continue;
            const Column& target = state.columns[to];
            size_t k = target.size == 0 ? column.hidden : RunIndexOf(column, NumberOf(target.Top()) - 1);
            if (k == column.size || !FitsColumn(column.cards[k], target))
                continue;
            bool whole = k == column.hidden;
            // A king already at the foot of its column gains nothing from an empty one.
            if (k == 0 && target.size == 0)
                continue;
            if (narrow && free && !whole && !FitsFoundation(column.cards[k - 1], state))
                continue;
            if (narrow && free && whole && column.hidden == 0 && !kingWaiting)
                continue;
            int score = 0;
            if (whole && column.hidden > 0)
                score = 1000 + 10 * column.hidden;
            else if (whole)
                score = 400;
            else
                score = FitsFoundation(column.cards[k - 1], state) ? 700 : 200;
            add(MoveKind::ColumnToColumn, from, to, column.size - k, score);
        }
    }
    for (size_t suit = 0; free && suit < kSuits; ++suit) {
        CardId card = IdOf(std::min<int>(state.foundation[suit] + 1, kRanks), static_cast<int>(suit) + 1);
        if (InTalon(state, card) && FitsFoundation(card, state))
            add(MoveKind::TalonToFoundation, talonSlot[card], 0, 1, 750);
    }
    for (size_t to = 0; to < TableModel::kColumns; ++to) {
        const Column& target = state.columns[to];
        if (!open(to))
            continue;
        auto lay = [&](CardId card) {
            if (InTalon(state, card) && FitsColumn(card, target) && CanBeCovered(state, card, to))
                add(MoveKind::TalonToColumn, talonSlot[card], to, 1, target.size == 0 ? 550 : 600);
        };
        if (target.size > 0)
            ForEachCardOnto(target.Top(), lay);
        else
            for (int material = 1; material <= kSuits; ++material)
                lay(IdOf(kRanks, material));
    }
    // Right after a foundation's top came down, the card under it may follow onto any column: that is
    // how several cards of one suit come down one after another, each waiting for the next to leave.
    size_t following = owed.duty == Duty::Cover
        ? static_cast<size_t>(SuitIndexOf(state.columns[owed.column].Top()))
        : kSuits;
    // The narrow walk takes no card back off a foundation: it finds most wins sooner without them.
    for (size_t suit = 0; !narrow && suit < kSuits; ++suit) {
        if (state.foundation[suit] == 0)
            continue;
        CardId card = IdOf(state.foundation[suit], static_cast<int>(suit) + 1);
        for (size_t to = 0; to < TableModel::kColumns; ++to) {
            bool reachable = suit == following
                ? to != owed.column && (state.columns[to].size > 0 || to == firstEmpty)
                : open(to);
            if (reachable && FitsColumn(card, state.columns[to])
                && (CanBeCovered(state, card, to) || CanFollowDown(state, card, to)))
                add(MoveKind::FoundationToColumn, suit, to, 1, 100);
        }
    }
}

bool Search::HidesNothing(const State& state)
{
    for (const Column& column : state.columns)
        if (column.hidden > 0)
            return false;
    return true;
}

// A card that lies face down, or at the foot of its column, stays where it lies until it leaves as the
// head of a run, onto one of the two cards it could go onto or, a king, into an empty column, or goes
// to its foundation after every lower card of its suit. Play never puts a card under another, so
// starting from the cards free to leave anyway (face up above the foot, in the talon, on a
// foundation) and adding each buried card once what it needs could be uncovered, any buried card
// left over can never leave, and the game cannot be won.
bool Search::HasBuriedCard(const State& state)
{
    constexpr uint8_t kFree = 0xFF;
    std::array<uint8_t, kDeck> column {};
    std::array<uint8_t, kDeck> level {};
    column.fill(kFree);
    std::array<bool, kDeck> leaves {};
    for (size_t n = 0; n < TableModel::kColumns; ++n) {
        const Column& c = state.columns[n];
        for (size_t i = 0; c.size > 0 && i <= c.hidden; ++i) {
            column[c.cards[i]] = static_cast<uint8_t>(n);
            level[c.cards[i]] = static_cast<uint8_t>(i);
        }
    }
    // Whether every buried card from that level of the column up has been found able to leave.
    auto clearFrom = [&](size_t n, size_t from) {
        const Column& c = state.columns[n];
        for (size_t i = from; i <= c.hidden; ++i)
            if (!leaves[c.cards[i]])
                return false;
        return true;
    };
    auto canLeave = [&](CardId card) {
        int number = NumberOf(card);
        int suit = SuitIndexOf(card);
        if (number == kRanks)
            return true;
        bool foundation = true;
        for (int lower = 1; lower < number && foundation; ++lower) {
            CardId below = IdOf(lower, suit + 1);
            foundation = column[below] == kFree || clearFrom(column[below], level[below]);
        }
        if (foundation)
            return true;
        for (int other = 1; other <= kSuits; ++other) {
            if (!DiffersInColour(suit + 1, other))
                continue;
            CardId parent = IdOf(number + 1, other);
            if (column[parent] == kFree || clearFrom(column[parent], level[parent] + 1U))
                return true;
        }
        return false;
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t card = 0; card < kDeck; ++card)
            if (column[card] != kFree && !leaves[card] && canLeave(static_cast<CardId>(card))) {
                leaves[card] = true;
                changed = true;
            }
    }
    for (size_t card = 0; card < kDeck; ++card)
        if (column[card] != kFree && !leaves[card])
            return true;
    return false;
}

} // namespace solver_search
