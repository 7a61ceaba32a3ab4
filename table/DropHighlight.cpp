/*
 * Each late update finds the dragged card, asks it which pile it would drop on, and moves the glow
 * over that pile's top card or empty slot. With no drag, no destination or nothing to lie on, lit
 * is empty and the image is off, so Lit() agrees with the picture.
 */
#include "table/DropHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/Horizontal.h"
#include "table/Target.h"

void DropHighlight::Awake()
{
    image = gameObject().GetComponent<engine::Image>();
    if (image)
        image->SetEnabled(false);
}

Card* DropHighlight::DraggedCard() const
{
    if (!table || table->IsEndingGame())
        return nullptr;
    if (table->isclicked && table->theObjectChoose && table->theObjectChoose->isclicked)
        return table->theObjectChoose;
    for (Card* card : table->FirstList)
        if (card->isclicked)
            return card;
    return nullptr;
}

engine::Transform* DropHighlight::TopOf(PileRef pile) const
{
    if (!table)
        return nullptr;
    const CardList& cards = table->ListOf(pile);
    if (!cards.empty())
        return &cards.back()->transform();
    engine::Component* slot = nullptr;
    // Pile numbers start at 1 and the slot arrays at 0, so column 7 reads entry 6. An empty stock
    // or waste gives null.
    if (pile.kind == PileKind::Column)
        slot = table->hori.at(static_cast<size_t>(pile.index - 1));
    else if (pile.kind == PileKind::Foundation)
        slot = table->tar.at(static_cast<size_t>(pile.index - 1));
    return slot ? &slot->transform() : nullptr;
}

void DropHighlight::LateUpdate()
{
    Card* dragged = DraggedCard();
    lit = dragged ? dragged->HoverDestination() : std::nullopt;
    engine::Transform* over = lit ? TopOf(*lit) : nullptr;
    if (!over)
        lit.reset();
    else {
        engine::Vec3 p = over->Position();
        transform().SetPosition({ p.x, p.y, transform().Position().z });
    }
    if (image)
        image->SetEnabled(over != nullptr);
}
