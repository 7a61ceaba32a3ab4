#include "shell/CashFormat.h"

#include <charconv>

std::string ShortFloat(float value)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatCash(long long cents)
{
    // Dividing in double first gives the float nearest the decimal amount, so 10 cents read 0.1.
    return ShortFloat(static_cast<float>(static_cast<double>(cents) / 100.0));
}
