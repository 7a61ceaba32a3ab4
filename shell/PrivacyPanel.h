#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
}

// The first-run privacy notice over the table; its play button leads to the guide.
class PrivacyPanel : public engine::Component {
public:
    engine::Button* playBtn = nullptr;

    void OnPlayBtn();
};
