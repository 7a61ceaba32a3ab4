#pragma once

#include "engine/core/Component.h"

// The full privacy and terms text, opened from the settings.
class PrivacyFullPanel : public engine::Component {
public:
    void OnCloseBtn();
};
