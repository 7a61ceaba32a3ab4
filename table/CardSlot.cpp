/*
 * Takes the starting lock from the subclass and records the slot's waking position.
 */
#include "table/CardSlot.h"

#include "engine/core/Transform.h"

void CardSlot::Awake()
{
    isLock = LockedAtStart();
    temp_Pos = transform().Position();
}
