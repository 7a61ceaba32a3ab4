/*
 * Sets up the message box for each message and runs the action of the button pressed. Both
 * SetTextContent overloads end in the longer one, which stores the message in p and shows either a
 * timed notice or the buttons. The handlers hide the box before running an action, so a message
 * opened by that action is not hidden again.
 */
#include "shell/TipPanel2.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

bool HasLabel(const std::optional<std::string>& label)
{
    // An empty label counts as no label, so its button stays hidden.
    return label && !label->empty();
}

void SetCaption(GameObject* button, const std::optional<std::string>& label)
{
    if (!button)
        return;
    if (Transform* caption = button->transform().Find("Text")) {
        if (auto* text = caption->gameObject().GetComponent<Text>())
            text->SetText(label.value_or(""));
    }
}

} // namespace

void TipPanel2::OnEnable()
{
    // Enabling blanks the text, so the panel must be active before SetTextContent is called, or
    // the message is wiped.
    if (text2)
        text2->SetText("");
}

void TipPanel2::SetTextContent(const TipPanelParameter& parameter)
{
    SetTextContent(parameter.content, parameter.isAutoClose, parameter.okLabel, parameter.okAction,
        parameter.noLabel, parameter.noAction);
}

void TipPanel2::SetTextContent(const std::string& content, bool isAutoClose,
    const std::optional<std::string>& okLabel, std::function<void()> okAction,
    const std::optional<std::string>& noLabel, std::function<void()> noAction)
{
    p = TipPanelParameter { content, isAutoClose, okLabel, noLabel, std::move(okAction),
        std::move(noAction) };
    // Stops the timer of an earlier notice; one started 2 s ago would otherwise hide the new
    // message after 1 s.
    StopAllCoroutines();
    if (text2)
        text2->SetText(content);
    if (isAutoClose) {
        StartCoroutine(HideTipPanel());
        if (okBtn)
            okBtn->SetActive(false);
        if (noBtn)
            noBtn->SetActive(false);
        if (closeBtn)
            closeBtn->SetActive(false);
        return;
    }
    if (okBtn)
        okBtn->SetActive(HasLabel(okLabel));
    if (noBtn)
        noBtn->SetActive(HasLabel(noLabel));
    // The second button may lead on ("Get Stars"); without an OK the corner button is the way out.
    if (closeBtn)
        closeBtn->SetActive(!HasLabel(okLabel));
    SetCaption(okBtn, okLabel);
    SetCaption(noBtn, noLabel);
}

Routine TipPanel2::HideTipPanel()
{
    co_await WaitForSeconds(3);
    gameObject().SetActive(false);
}

void TipPanel2::OnOKBtn()
{
    gameObject().SetActive(false);
    // The action may open a new message, which replaces p; run the copy.
    if (auto action = p.okAction)
        action();
}

void TipPanel2::OnCloseBtn()
{
    gameObject().SetActive(false);
}

void TipPanel2::OnNoBtn()
{
    gameObject().SetActive(false);
    // Copied for the same reason as in OnOKBtn; with no action set, the button only closes the
    // box.
    if (auto action = p.noAction)
        action();
}
