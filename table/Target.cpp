/*
 * Opens the foundation slot and records its position, where its cards rest.
 */
#include "table/Target.h"

#include "engine/core/Transform.h"

void Target::Awake()
{
    isLock = false;
    temp_Pos = transform().Position();
}
