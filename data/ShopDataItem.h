#pragma once

#include <string>

// One shop entry: goods, a card back or a table theme.
struct ShopDataItem {
    int id = 0;
    std::string image;
    std::string smallImage;
    std::string goods; // "pointHint", "undo", "gold"; or the owned-list identifier of a back or theme
    int goodsNum = 0;
    std::string title;
    int priceType = 0; // 1 gold, 2 one rewarded video, 3 gift-card tokens, 4 cash in cents
    int price = 0; // 0 means free
};
