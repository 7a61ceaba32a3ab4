/*
 * Sets a wheel segment's type text and prize kind together, or neither.
 */
#include "data/WheelRewardData.h"

bool WheelRewardData::SetType(std::string_view name)
{
    std::optional<PrizeKind> named = Prize::KindNamed(name);
    if (!named)
        return false;
    type = name;
    kind = *named;
    return true;
}
