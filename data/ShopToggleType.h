/*
 * Gives goods, cards and themes fixed int values from 0 to 2.
 */
#pragma once

enum class ShopToggleType : int {
    Goods = 0,
    Card = 1,
    Theme = 2,
};
