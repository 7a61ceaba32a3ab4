/*
 * Reports the game's shell for the state snapshot: the economy's values, which panels are shown,
 * the tip dialog and the menu's labels. Economy reads the DataManager and nests the prize and shop
 * parts inside its own object, so those two disappear with it while the data is not initialised.
 * The other three start from the UIManager and look up components on its panels, and each has its
 * own answer when something is absent.
 */
#include "app/GameObserver.h"
#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/MenuPanel.h"
#include "shell/TipPanel2.h"
#include "shell/UIManager.h"

namespace app {

using nlohmann::ordered_json;

namespace {

ordered_json LabelText(const engine::Text* label)
{
    return label ? ordered_json(label->GetText()) : ordered_json(nullptr);
}

// A button's caption while it is shown, else null.
ordered_json Caption(const engine::GameObject* button)
{
    if (!button || !button->ActiveInHierarchy())
        return nullptr;
    // A shown button whose "Text" child or text component is missing falls through to an empty
    // string, so null keeps the single meaning of "not shown".
    if (const engine::Transform* caption = button->transform().Find("Text")) {
        if (const auto* text = caption->gameObject().GetComponent<engine::Text>())
            return text->GetText();
    }
    return "";
}

} // namespace

ordered_json GameObserver::Economy() const
{
    // Checked before any value is read, so a caller sees null rather than defaults that look like
    // a real balance.
    const DataManager& economy = DataManager::Instance();
    if (!economy.IsInit)
        return nullptr;
    // No wheel reward is null here, while "wheelRewardDataMultiple" below is written either way.
    ordered_json wheel = nullptr;
    if (economy.wheelRewardData)
        wheel = { { "id", economy.wheelRewardData->id }, { "type", economy.wheelRewardData->type },
            { "reward", economy.wheelRewardData->reward } };
    return {
        { "undoTimes", economy.undoTimes() },
        { "pointHintTimes", economy.pointHintTimes() },
        { "loadEnd", economy.loadEnd },
        { "step",
            { { "stepTime", economy.step.stepTime }, { "stepNumber", economy.step.stepNumber },
                { "stepScore", economy.step.stepScore } } },
        { "wheelRewardDataMultiple", economy.wheelRewardDataMultiple },
        { "wheelRewardData", wheel },
        { "boxKeys", economy.boxKeys },
        { "IsEverydayTask", economy.IsEverydayTask },
        { "giveaways7DayCountDown", economy.giveaways7DayCountDown },
        { "IsOpenBoxPanel", economy.IsOpenBoxPanel },
        { "lastPiecesItem", economy.lastPiecesItem ? ordered_json(economy.lastPiecesItem->type) : nullptr },
        { "prizes", Prizes() },
        { "shop", Shop() },
    };
}

// Every panel field by name: shown or not, null once its object has been destroyed.
ordered_json GameObserver::Panels() const
{
    // Without a UIManager the answer is this empty object, not null, so a caller can look up a
    // panel's name without testing the type first.
    ordered_json panels = ordered_json::object();
    UIManager* board = UIManager::Instance.get();
    if (!board)
        return panels;
    // Three states per field: true, false, or null for a reference that is empty or whose object
    // is destroyed. The pointer test has to come first.
    for (const auto& [field, object] : board->PanelFields())
        panels[field]
            = object && !object->IsDestroyed() ? ordered_json(object->ActiveInHierarchy()) : nullptr;
    return panels;
}

ordered_json GameObserver::Tip() const
{
    UIManager* board = UIManager::Instance.get();
    // Each step passes a null on to the next, so one test of tip covers a missing board, panel or
    // component, and panel is known to be set after it.
    engine::GameObject* panel = board ? board->TipPanel.get() : nullptr;
    const TipPanel2* tip = panel ? panel->GetComponent<TipPanel2>() : nullptr;
    if (!tip)
        return nullptr;
    bool shown = panel->ActiveInHierarchy();
    // The captions are null whenever the dialog is hidden, and with the dialog shown each can
    // still be null if its own button is hidden. The text is kept even while hidden, so it may be
    // left from an earlier tip.
    return {
        { "shown", shown },
        { "text", tip->text2 ? tip->text2->GetText() : std::string() },
        { "ok", shown ? Caption(tip->okBtn) : ordered_json(nullptr) },
        { "no", shown ? Caption(tip->noBtn) : ordered_json(nullptr) },
    };
}

ordered_json GameObserver::Menu() const
{
    UIManager* board = UIManager::Instance.get();
    engine::GameObject* panel = board ? board->menuPanel.get() : nullptr;
    // The component is searched for among the panel's children, unlike the tip's, which must sit
    // on the panel object itself.
    const MenuPanel* menu = panel ? panel->GetComponentInChildren<MenuPanel>(true) : nullptr;
    if (!menu)
        return nullptr;
    // A label or slider that is unset gives null for its own key only; the rest of the menu is
    // still reported.
    return {
        { "coinText", LabelText(menu->coinText) },
        { "goldText", LabelText(menu->goldText) },
        { "cashText", LabelText(menu->cashText) },
        { "amazonTimesText", LabelText(menu->amazonTimesText) },
        { "slider", menu->slider ? ordered_json(menu->slider->Value()) : ordered_json(nullptr) },
        { "pointHintTimesText", LabelText(menu->pointHintTimesText) },
        { "undoTimesText", LabelText(menu->undoTimesText) },
    };
}

} // namespace app
