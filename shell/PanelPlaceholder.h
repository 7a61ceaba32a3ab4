#pragma once

#include "engine/core/Component.h"

// Marks a panel object whose feature is not in the game yet: the switchboard keeps the object
// (every panel reference is set) but the menu's optional buttons do not open an empty panel.
class PanelPlaceholder : public engine::Component { };
