#pragma once

#include <string>

// Cash is kept in cents; labels show the exact amount in dollars with at most two decimals and no
// trailing zeros (5000 -> "50", 12345 -> "123.45", 150 -> "1.5"), never in exponent form.
[[nodiscard]] std::string FormatCash(long long cents);
// The shortest text that reads back as the same float.
[[nodiscard]] std::string ShortFloat(float value);
