#pragma once

#include <cstdint>

// One row of an offerwall box's award table. A row wins the draw when its band's upper end on the
// 0 to 100 scale is the first one at or above the drawn point; probability only documents its share.
struct Goods {
    int32_t probability = 100;
    int32_t minAward = 1;
    // Exclusive, unless it is not above minAward: then the row always pays minAward.
    int32_t maxAward = 1;
    int32_t probabilityUp = 100;
};
