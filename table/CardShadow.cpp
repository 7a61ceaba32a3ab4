/*
 * Finds its image and its card once on waking, then in every late update shows the image just
 * while that card reports itself lifted.
 */
#include "table/CardShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "table/Card.h"

void CardShadow::Awake()
{
    image = gameObject().GetComponent<engine::Image>();
    if (!card)
        if (engine::Transform* parent = transform().Parent())
            card = parent->gameObject().GetComponent<Card>();
    if (image)
        image->SetEnabled(false);
}

void CardShadow::LateUpdate()
{
    if (image)
        image->SetEnabled(card && card->IsLifted());
}
