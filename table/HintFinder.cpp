#include "table/HintFinder.h"

#include "table/TableRules.h"

namespace {

const CardFace& FaceAt(const TableModel& model, const CardPlace& place)
{
    return model.At(place.pile).cards[place.index];
}

// A king at the bottom of a column would leave one empty column for another: no gain.
bool KingCanLeave(const CardPlace& king)
{
    return king.pile.kind != PileKind::Column || king.index != 0;
}

std::optional<PileRef> FirstEmptyColumn(const TableModel& model, const CardFace& card)
{
    const CardFace moving[] = { card };
    for (int n = 1; n <= TableModel::kColumns; ++n) {
        PileRef column { PileKind::Column, n };
        if (model.At(column).cards.empty() && CanPlace(moving, PileKind::Column, {}))
            return column;
    }
    return std::nullopt;
}

std::optional<PileRef> FirstEmptyFoundation(const TableModel& model, const CardFace& card)
{
    const CardFace moving[] = { card };
    for (int n = 1; n <= TableModel::kFoundations; ++n) {
        PileRef foundation { PileKind::Foundation, n };
        if (model.At(foundation).cards.empty() && CanPlace(moving, PileKind::Foundation, {}))
            return foundation;
    }
    return std::nullopt;
}

} // namespace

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
    auto addTop = [&](PileRef pile) {
        size_t size = model.At(pile).cards.size();
        if (size > 0)
            hints.exposed.push_back({ { pile, size - 1 }, std::nullopt });
    };
    addTop({ PileKind::Waste, 0 });
    for (int n = 1; n <= TableModel::kColumns; ++n)
        addTop({ PileKind::Column, n });
    for (int n = 1; n <= TableModel::kFoundations; ++n)
        addTop({ PileKind::Foundation, n });
    for (int n = 1; n <= TableModel::kColumns; ++n) {
        const std::vector<CardFace>& cards = model.At({ PileKind::Column, n }).cards;
        size_t faceUp = 0;
        for (const CardFace& card : cards)
            faceUp += card.faceUp ? 1 : 0;
        if (faceUp < 2)
            continue;
        for (size_t i = 0; i + 1 < cards.size(); ++i)
            if (cards[i].faceUp)
                hints.runs.push_back({ { { PileKind::Column, n }, i }, std::nullopt });
    }

    for (Hint& x : hints.exposed) {
        const CardFace moving[] = { FaceAt(model, x.card) };
        if (moving[0].number == kAce) {
            if (x.card.pile.kind != PileKind::Foundation)
                x.to = FirstEmptyFoundation(model, moving[0]);
            continue;
        }
        if (moving[0].number == kKing && KingCanLeave(x.card))
            x.to = FirstEmptyColumn(model, moving[0]);
        for (const Hint& y : hints.exposed) {
            if (&y == &x || y.card.pile.kind == PileKind::Waste)
                continue;
            const CardFace top[] = { FaceAt(model, y.card) };
            if (CanPlace(moving, y.card.pile.kind, top))
                x.to = y.card.pile;
        }
    }

    for (Hint& head : hints.runs) {
        // A run is judged by its head; the cards below it already follow one another.
        const CardFace moving[] = { FaceAt(model, head.card) };
        if (moving[0].number == kKing) {
            if (KingCanLeave(head.card))
                head.to = FirstEmptyColumn(model, moving[0]);
            continue;
        }
        for (const Hint& y : hints.exposed) {
            if (y.card.pile.kind != PileKind::Column || y.card.pile == head.card.pile)
                continue;
            const CardFace top[] = { FaceAt(model, y.card) };
            if (CanPlace(moving, PileKind::Column, top))
                head.to = y.card.pile;
        }
    }
}
