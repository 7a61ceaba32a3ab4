/*
 * Locks the slot on waking and records its position then.
 */
#include "table/Horizontal.h"

#include "engine/core/Transform.h"

void Horizontal::Awake()
{
    isLock = true;
    temp_Pos = transform().Position();
}
