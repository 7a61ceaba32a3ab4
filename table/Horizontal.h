#pragma once

// The column and foundation slots share one small header.
#include "table/CardSlot.h"
