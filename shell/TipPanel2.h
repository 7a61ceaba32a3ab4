#pragma once

#include "data/TipPanelParameter.h"
#include "engine/core/Component.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The game's one message box: short notices that close by themselves after 3 s, or messages with
// OK and cancel buttons whose actions run once the dialog is hidden. A message without an OK button
// shows a close button in its corner, so it can always be put away without acting on it. A new
// message replaces the one on screen at once.
class TipPanel2 : public engine::Component {
public:
    engine::Text* text2 = nullptr;
    // Each button has a child "Text" carrying its caption.
    engine::GameObject* okBtn = nullptr;
    engine::GameObject* noBtn = nullptr;
    engine::GameObject* closeBtn = nullptr;
    TipPanelParameter p;

    void SetTextContent(const TipPanelParameter& parameter);
    void SetTextContent(const std::string& content, bool isAutoClose,
        const std::optional<std::string>& okLabel, std::function<void()> okAction,
        const std::optional<std::string>& noLabel, std::function<void()> noAction);
    void OnOKBtn();
    void OnNoBtn();
    // Hides the message and runs neither of its actions.
    void OnCloseBtn();
    engine::Routine HideTipPanel();

protected:
    void OnEnable() override;
};
