#pragma once

#include <string>

// One prize of the piece draws.
struct PiecesItem {
    std::string type;
    int weight = 0;
    int num = 0;
    int threshold = 0;
    int first = 0; // paid while none is held; -1 means `num` always applies
    int max = 0; // pieces that make the complete prize
    int region = 0;
};
