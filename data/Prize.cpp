/*
 * Answers what a prize kind is called, which wallet it pays into and which segment id comes first
 * for it, all from one constant table. The lookups by kind go through RowOf, while KindNamed
 * searches the same rows by exact name.
 */
#include "data/Prize.h"

#include "data/WheelRewardData.h"

namespace {

struct KindRow {
    PrizeKind kind;
    std::string_view name;
    std::optional<TYPE> wallet;
    int firstId;
};

constexpr KindRow kKinds[] = {
    { PrizeKind::Gold, "gold", TYPE::Gold, 1 },
    { PrizeKind::Amazon, "amazon", TYPE::AmazonToken, 2 },
    { PrizeKind::Cash, "cash", TYPE::Cash, 3 },
    { PrizeKind::Keys, "keys", TYPE::Keys, 4 },
    { PrizeKind::Empty, "empty", std::nullopt, 0 },
};

const KindRow& RowOf(PrizeKind kind)
{
    for (const KindRow& row : kKinds) {
        if (row.kind == kind)
            return row;
    }
    // Reached only by a value that has no row; it is then treated as Empty, so that row must stay
    // last.
    return kKinds[std::size(kKinds) - 1];
}

} // namespace

Prize Prize::Of(const WheelRewardData& segment, int multiple)
{
    return { segment.kind, segment.reward, multiple };
}

std::optional<PrizeKind> Prize::KindNamed(std::string_view name)
{
    for (const KindRow& row : kKinds) {
        if (row.name == name)
            return row.kind;
    }
    return std::nullopt;
}

std::string_view Prize::NameOf(PrizeKind kind)
{
    return RowOf(kind).name;
}

std::optional<TYPE> Prize::WalletOf(PrizeKind kind)
{
    return RowOf(kind).wallet;
}

int Prize::FirstIdOf(PrizeKind kind)
{
    return RowOf(kind).firstId;
}
