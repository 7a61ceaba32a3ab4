#pragma once

#include "Canvas.h"

namespace artgen {

// Lays each table theme's own pattern over its cloth, faint enough that the cards stay the thing
// the eye reads: a stitched border for the felt, rolling waves for the ocean, a damask lattice for
// the wine.
void DecorateTheme(Canvas& table, int theme);

} // namespace artgen
