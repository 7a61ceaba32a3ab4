#pragma once

#include <string>

// Cash is kept in cents; labels show it as a float in its shortest general form (5000 -> "50",
// 12345 -> "123.45", 150 -> "1.5").
[[nodiscard]] std::string FormatCash(long long cents);
// The shortest text that reads back as the same float.
[[nodiscard]] std::string ShortFloat(float value);
