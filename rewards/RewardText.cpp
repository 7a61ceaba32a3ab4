#include "rewards/RewardText.h"

#include <charconv>

namespace rewards {

std::string CashText(long long cents)
{
    // Dividing in double first gives the float nearest the decimal amount, so 30 cents read 0.3
    // rather than the 0.29999998 that multiplying the float by 0.01 would leave.
    float value = static_cast<float>(static_cast<double>(cents) / 100.0);
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace rewards
