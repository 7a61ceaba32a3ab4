#pragma once

#include <functional>
#include <optional>
#include <string>

// One message of the tip dialog. An auto-closing message has no buttons; otherwise a button is
// shown only when its caption is present and not empty.
struct TipPanelParameter {
    std::string content;
    bool isAutoClose = true;
    std::optional<std::string> okLabel = std::string("OK");
    std::optional<std::string> noLabel;
    std::function<void()> okAction;
    std::function<void()> noAction;
};
