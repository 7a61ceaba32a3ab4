#pragma once

// The game's bus events. The values are fixed: handlers and logs refer to them by number.
enum class EventEnum : int {
    STEP_ADD = 0,
    FLY_REWARD_END = 1,
    SPECIAL_CARD_SHOW = 2,
    OPEN_BOX_ITEM = 3,
    ADD_PIECES_ITEM = 4,
    CLEAR_PIECES_ALL = 5,
    UPDATE_COUNT_DOWN = 6,
    UPDATE_HP = 7,
    UPDATE_CASH = 8,
    UPDATE_KEYS = 9,
    SHOW_REWARD_AD = 10,
    HIDE_REWARD_AD = 11,
    SHOW_INTER_AD = 12,
    HIDE_INTER_AD = 13,
    CLOSE_BOX_PANEL = 14,
    UPDATE_UNDO_TIMES = 15,
    UPDATE_POINT_HINT_TIMES = 16,
    UPDATE_SELETE_SHOP_CARD_ITEM = 17,
    UPDATE_SELETE_SHOP_THEME_ITEM = 18,
};
