/*
 * Finds the visible part of a card from its own box and that of the next card in the pile.
 */
#include "shell/CardTapPoint.h"

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/ui/RectTransform.h"
#include "table/Card.h"

#include <algorithm>

CardBox BoxOf(const Card& card)
{
    // Corner 0 is the lower left, corner 2 the upper right.
    auto corners = engine::RectTransform::Of(card.gameObject()).GetWorldCorners();
    return { corners[0].x, corners[2].x, corners[0].y, corners[2].y };
}

engine::Vec2 CardTapPoint(const std::vector<Card*>& pile, size_t index)
{
    CardBox box = BoxOf(*pile[index]);
    float x = (box.left + box.right) / 2;
    float y = (box.bottom + box.top) / 2;
    if (index + 1 < pile.size()) {
        CardBox next = BoxOf(*pile[index + 1]);
        // With tops at 2.0 and 1.6, y becomes 1.8; the 0.02 margin ignores tiny offsets.
        if (next.top < box.top - 0.02f)
            y = (box.top + std::max(next.top, box.bottom)) / 2;
        else if (next.left > box.left + 0.02f)
            x = (box.left + std::min(next.left, box.right)) / 2;
    }
    engine::Vec3 screen = engine::Camera::MainWorldToScreen({ x, y, 0 });
    return { screen.x, screen.y };
}
