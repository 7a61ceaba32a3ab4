#pragma once

#include <string>

// Cash is kept in cents; labels show the exact amount in dollars, whole dollars alone and any cents
// as two decimals (5000 -> "50", 12345 -> "123.45", 150 -> "1.50"), never in exponent form.
[[nodiscard]] std::string FormatCash(long long cents);
// The shortest text that reads back as the same float.
[[nodiscard]] std::string ShortFloat(float value);
