/*
 * Works out, for one table position, which pile each tappable card could go to. Find first walks
 * the waste, columns and foundations to gather top cards and run heads without destinations, then
 * fills in the destinations by comparing faces. Entry i of hints.exposed, tops and piles describes
 * the same card, so the three must grow together. Of looks a card up in the finished lists.
 */
#include "table/HintFinder.h"

#include "table/TableRules.h"

#include <array>

namespace {

// A king at the bottom of a column would leave one empty column for another: no gain.
bool KingCanLeave(const CardPlace& king)
{
    return king.pile.kind != PileKind::Column || king.index != 0;
}

} // namespace

// A non-null result only means the card was looked at; its destination may still be empty. The
// pointer leads into the lists, so the next Find into the same Hints invalidates it.
const Hint* Hints::Of(const CardPlace& card) const
{
    for (const std::vector<Hint>* list : { &exposed, &runs })
        for (const Hint& hint : *list)
            if (hint.card == card)
                return &hint;
    return nullptr;
}

Hints HintFinder::Find(const TableModel& model)
{
    Hints hints;
    Find(model, hints);
    return hints;
}

void HintFinder::Find(const TableModel& model, Hints& hints)
{
    using table_rules::kAce;
    using table_rules::kKing;
    hints.exposed.clear();
    hints.runs.clear();
    // Each top card's face and pile, read once: the search compares every pair of them.
    constexpr size_t kTops = 1 + TableModel::kColumns + TableModel::kFoundations;
    std::array<CardFace, kTops> tops;
    std::array<PileRef, kTops> piles;
    size_t count = 0;
    std::optional<PileRef> emptyColumn;
    std::optional<PileRef> emptyFoundation;
    // Needs a non-empty pile, since it takes the last card and its index.
    auto addTop = [&](PileRef pile, const std::vector<CardFace>& cards) {
        tops[count] = cards.back();
        piles[count] = pile;
        ++count;
        hints.exposed.push_back({ { pile, cards.size() - 1 }, std::nullopt });
    };
    if (const std::vector<CardFace>& waste = model.At({ PileKind::Waste, 0 }).cards; !waste.empty())
        addTop({ PileKind::Waste, 0 }, waste);
    for (int n = 1; n <= TableModel::kColumns; ++n) {
        PileRef column { PileKind::Column, n };
        const std::vector<CardFace>& cards = model.At(column).cards;
        if (cards.empty()) {
            // Keeps the lowest-numbered empty column. Empty piles never enter tops, so the
            // comparisons below cannot pick them.
            if (!emptyColumn)
                emptyColumn = column;
            continue;
        }
        addTop(column, cards);
        // Every face-up card under another heads a run, once the column shows two face-up cards.
        size_t faceUp = 0;
        for (const CardFace& card : cards)
            faceUp += card.faceUp ? 1 : 0;
        if (faceUp < 2)
            continue;
        // Stops before the top card, which is already in exposed. With two cards face down and
        // three face up, the heads are at indexes 2 and 3.
        for (size_t i = 0; i + 1 < cards.size(); ++i)
            if (cards[i].faceUp)
                hints.runs.push_back({ { column, i }, std::nullopt });
    }
    for (int n = 1; n <= TableModel::kFoundations; ++n) {
        PileRef foundation { PileKind::Foundation, n };
        const std::vector<CardFace>& cards = model.At(foundation).cards;
        if (cards.empty()) {
            if (!emptyFoundation)
                emptyFoundation = foundation;
            continue;
        }
        addTop(foundation, cards);
    }
    // An empty column takes a face-up king, an empty foundation an ace.
    auto emptyColumnFor = [&](const CardFace& card) {
        return card.faceUp && card.number == kKing ? emptyColumn : std::nullopt;
    };

    for (size_t i = 0; i < count; ++i) {
        Hint& x = hints.exposed[i];
        const CardFace& moving = tops[i];
        // Skipping the comparisons keeps an ace from being sent to a column; one already on a
        // foundation gets no destination.
        if (moving.number == kAce) {
            if (x.card.pile.kind != PileKind::Foundation)
                x.to = emptyFoundation;
            continue;
        }
        if (moving.number == kKing && KingCanLeave(x.card))
            x.to = emptyColumnFor(moving);
        // There is no break, so a later fit overwrites an earlier one, even the empty column just
        // given to a king.
        for (size_t j = 0; j < count; ++j) {
            PileKind onto = piles[j].kind;
            if (j == i || onto == PileKind::Waste)
                continue;
            bool fits = onto == PileKind::Column ? table_rules::FollowsOnColumn(tops[j], moving)
                                                 : table_rules::FollowsOnFoundation(tops[j], moving);
            if (fits)
                x.to = piles[j];
        }
    }

    for (Hint& head : hints.runs) {
        // A run is judged by its head; the cards below it already follow one another.
        const CardFace& moving = model.At(head.card.pile).cards[head.card.index];
        if (moving.number == kKing) {
            if (KingCanLeave(head.card))
                head.to = emptyColumnFor(moving);
            continue;
        }
        // Only columns are tried, because a head takes the cards above it along and a foundation
        // accepts single cards.
        for (size_t j = 0; j < count; ++j)
            if (piles[j].kind == PileKind::Column && piles[j] != head.card.pile
                && table_rules::FollowsOnColumn(tops[j], moving))
                head.to = piles[j];
    }
}
