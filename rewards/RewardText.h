#pragma once

#include <string>

namespace rewards {

// A cash amount in cents as the labels show it: the value in its shortest decimal form, so 250
// reads "2.5", 100 reads "1" and 30 reads "0.3".
[[nodiscard]] std::string CashText(long long cents);

} // namespace rewards
