#pragma once

#include "data/BoxType.h"
#include "data/TipPanelParameter.h"

#include <functional>
#include <string>
#include <string_view>

// What the offerwall's panels ask of the rest of the game. The scene builder points them at the
// switchboard, the ad front, the notice banner and the backend reporter; a call left empty is skipped.
struct OfferwallCalls {
    std::function<void(const TipPanelParameter& p)> openTipPanel;
    std::function<void(const std::string& content, bool isAutoClose)> openTipText;
    // Hides the tip if it still shows that message.
    std::function<void(const std::string& content)> closeTipText;
    std::function<void(BoxType boxType)> openOfferwallBoxPanel;
    std::function<void()> closeOfferwallListPanel;
    std::function<void()> closeOfferwallBoxPanel;
    std::function<void()> closeTurntableBox;
    std::function<void()> showOfferwall;
    std::function<void()> showNotice;
    std::function<void(std::string_view lvType, int levelIndex, bool isBoss, int scoreGet, int event_count)>
        sendLevelPassEvent;
};
