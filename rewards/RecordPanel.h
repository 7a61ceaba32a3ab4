#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace engine {
class Image;
} // namespace engine

// The cash-out history, opened from the cash-out panel: back returns to it, close leaves both.
class RecordPanel : public engine::Component {
public:
    std::vector<engine::Image*> imageList;

    // The switchboard's CloseCashOutPanel; the scene builder points it at UIManager.
    std::function<void()> closeCashOutPanel;

    void OnBackBtn();
    void OnCloseBtn();
};
