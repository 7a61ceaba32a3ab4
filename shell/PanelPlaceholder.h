#pragma once

#include "engine/core/Component.h"

// Marks a panel object that no feature's builder has filled: the advert loading overlay, which the
// game never shows, and every panel of a switchboard built without its features. The switchboard
// keeps the object (every panel reference is set) but never shows it, and no button offers it.
class PanelPlaceholder : public engine::Component { };
