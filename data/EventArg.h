#pragma once

#include "data/RewardItem.h"

#include <string>
#include <variant>

// What a bus event carries: nothing, a number, a text or a reward kind.
using EventArg = std::variant<std::monostate, int, std::string, TYPE>;
