/*
 * Shows one prize type's piece count as a bar and a label, reading held and goal afresh from
 * DataManager and TableManager at each update and keeping no count of its own. Enabling, starting
 * and two events lead to UpdateNum, and the events are heard only between OnEnable and OnDisable.
 */
#include "rewards/GiveawaysPiecesItem.h"

#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/TableManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace engine;

// The casts keep the division from truncating: 3 of 12 gives 0.25, and 15 of 12 is capped at 1.
// The early return also avoids dividing by zero.
float GiveawaysPiecesItem::Fraction(int held, int max)
{
    if (held <= 0 || max <= 0)
        return 0;
    return std::min(1.0f, static_cast<float>(held) / static_cast<float>(max));
}

void GiveawaysPiecesItem::OnEnable()
{
    addPiecesItemConnection
        = EventUtil::Connect<EventEnum::ADD_PIECES_ITEM>(this, &GiveawaysPiecesItem::OnAddPiecesItem);
    clearPiecesAllConnection
        = EventUtil::Connect<EventEnum::CLEAR_PIECES_ALL>(this, &GiveawaysPiecesItem::UpdateNum);
    // Pieces credited while the board was closed (by the key boxes, say) show as soon as it opens.
    UpdateNum();
}

void GiveawaysPiecesItem::Start()
{
    if (icon && piecesIcon) {
        if (auto picture = piecesIcon(type))
            icon->sprite = std::move(picture);
        else
            Log::Warn("GiveawaysPiecesItem: no picture for the prize '{}'", type);
    }
    UpdateNum();
}

void GiveawaysPiecesItem::OnDisable()
{
    addPiecesItemConnection.Disconnect();
    clearPiecesAllConnection.Disconnect();
}

// The event carries the type that grew, so other counters ignore it; clearing concerns all types
// and goes straight to UpdateNum.
void GiveawaysPiecesItem::OnAddPiecesItem(const std::string& addedType)
{
    if (addedType == type)
        UpdateNum();
}

void GiveawaysPiecesItem::UpdateNum()
{
    int held = DataManager::Instance().GetPiecesAmount(type);
    int max = TableManager::Instance().GetPiecesMax(type);
    if (slider)
        slider->SetValue(Fraction(held, max));
    if (text)
        text->SetText("(" + std::to_string(held) + "/" + std::to_string(max) + ")");
}
