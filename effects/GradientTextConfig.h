#pragma once

#include "engine/core/Math.h"

#include <string_view>

// One parsed gradient span of a GradientText: the vertices it paints and how.
struct GradientConfig {
    int startIndex = 0; // 4 x the span's first character in the shown text
    int endIndex = 0; // the vertex after the span
    engine::Color topColor { 0, 0, 0, 0 };
    engine::Color bottomColor { 0, 0, 0, 0 };
    bool shadow = false;
    engine::Color effectColor { 0, 0, 0, 0 };
    engine::Vec2 distance { 0, 0 };

    // Reads the tag's parameters ("top=#FF0000 effect=red distance=1,-1"); unknown or malformed
    // parameters are skipped, so any text gives a span.
    [[nodiscard]] static GradientConfig Parse(std::string_view parameters, int offset, int length);
};
