/*
 * Reports the reward panels as JSON: daily tasks, cash-out and the balloon. Tasks(), CashOut() and
 * Balloon() work alike: Feature() finds the panel's component through the UIManager, and small
 * helpers turn its labels, sliders, buttons and positions into values. A panel that is not found
 * leaves null under its key, so the set of keys stays the same. A panel that exists but is hidden
 * is still described, with shown set to false.
 */
#include "app/GameObserver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "rewards/BalluteButtonPanel.h"
#include "rewards/BallutePanel.h"
#include "rewards/CashOutPanel.h"
#include "rewards/EverydayTaskPanel.h"
#include "rewards/GuideCashOutPanel.h"
#include "rewards/RecordPanel.h"
#include "rewards/TaskPanel.h"
#include "shell/UIManager.h"

namespace app {

using nlohmann::ordered_json;

namespace {

// The feature component on a switchboard panel, or none while the panel is gone or still a stand-in.
template <class T> T* Feature(engine::Ref<engine::GameObject> UIManager::*field)
{
    // The panel is named by a pointer to a UIManager member, so one template serves different
    // panels: passing &UIManager::TaskPanel makes it read board->TaskPanel and look for the wanted
    // component there. A missing board, a destroyed object and one without the component all give
    // null.
    UIManager* board = UIManager::Instance.get();
    engine::GameObject* panel = board ? (board->*field).get() : nullptr;
    return panel && !panel->IsDestroyed() ? panel->GetComponent<T>() : nullptr;
}

bool Shown(const engine::Component& component)
{
    // For a component already found; the overload below takes an object that may be missing and
    // calls it not shown.
    return component.gameObject().ActiveInHierarchy();
}

bool Shown(const engine::GameObject* object)
{
    return object && object->ActiveInHierarchy();
}

ordered_json Label(const engine::Text* label)
{
    // Null tells a missing label from one whose text is empty.
    return label ? ordered_json(label->GetText()) : ordered_json(nullptr);
}

ordered_json Bar(const engine::Slider* bar)
{
    return bar ? ordered_json(bar->Value()) : ordered_json(nullptr);
}

ordered_json ButtonState(const engine::Button* button)
{
    if (!button)
        return nullptr;
    return { { "shown", button->gameObject().ActiveInHierarchy() },
        { "interactable", button->IsInteractable() } };
}

ordered_json ItemLabels(const std::vector<engine::GameObject*>& items)
{
    ordered_json labels = ordered_json::array();
    for (const engine::GameObject* item : items) {
        // An item without a child named Text, or a null item, adds null, so entry i of the result
        // belongs to item i.
        const engine::Transform* text = item ? item->transform().Find("Text") : nullptr;
        labels.push_back(Label(text ? text->gameObject().GetComponent<engine::Text>() : nullptr));
    }
    return labels;
}

ordered_json Point(const engine::Transform* transform)
{
    if (!transform)
        return nullptr;
    engine::Vec3 at = transform->LocalPosition();
    // Two numbers in braces become a JSON array, since a list turns into an object just when its
    // entries are pairs led by a string. Depth is dropped.
    return { at.x, at.y };
}

} // namespace

ordered_json GameObserver::Tasks() const
{
    ordered_json everyday = nullptr;
    if (const auto* panel = Feature<EverydayTaskPanel>(&UIManager::EverydayTaskPanel))
        everyday = {
            { "shown", Shown(*panel) },
            { "playTaskBtn", ButtonState(panel->playTaskBtn) },
            { "trophyBtn", ButtonState(panel->trophyBtn) },
        };
    ordered_json task = nullptr;
    if (const auto* panel = Feature<TaskPanel>(&UIManager::TaskPanel))
        task = {
            { "shown", Shown(*panel) },
            { "cashText", Label(panel->cashText) },
            { "videoText", Label(panel->videoText) },
            { "videoSlider", Bar(panel->videoSlider) },
            { "dayText", Label(panel->dayText) },
            { "daySlider", Bar(panel->daySlider) },
            { "tipShown", Shown(panel->tipPanel) },
        };
    return { { "EverydayTaskPanel", everyday }, { "TaskPanel", task } };
}

ordered_json GameObserver::CashOut() const
{
    ordered_json cashOut = nullptr;
    if (const auto* panel = Feature<CashOutPanel>(&UIManager::CashOutPanel))
        cashOut = {
            { "shown", Shown(*panel) },
            { "gold", ItemLabels(panel->gold) },
            { "cash", ItemLabels(panel->cash) },
            { "amazon", ItemLabels(panel->amazon) },
            { "tipShown", Shown(panel->tipPanel) },
        };
    ordered_json guide = nullptr;
    // guide1 and guide2 are objects, so their transform is taken after a null check, while gt1 and
    // gt2 go to Point() as they are. The positions are local, so each is relative to its own
    // parent.
    if (const auto* panel = Feature<GuideCashOutPanel>(&UIManager::GuideCashOutPanel))
        guide = {
            { "shown", Shown(*panel) },
            { "guide1", Shown(panel->guide1) },
            { "guide2", Shown(panel->guide2) },
            { "guide1At", Point(panel->guide1 ? &panel->guide1->transform() : nullptr) },
            { "guide2At", Point(panel->guide2 ? &panel->guide2->transform() : nullptr) },
            { "gt1", Point(panel->gt1) },
            { "gt2", Point(panel->gt2) },
        };
    ordered_json record = nullptr;
    // Rows counts the entries of imageList, null ones included.
    if (const auto* panel = Feature<RecordPanel>(&UIManager::RecordPanel))
        record = { { "shown", Shown(*panel) }, { "rows", panel->imageList.size() } };
    return { { "CashOutPanel", cashOut }, { "GuideCashOutPanel", guide }, { "RecordPanel", record } };
}

ordered_json GameObserver::Balloon() const
{
    ordered_json button = nullptr;
    if (const auto* panel = Feature<BalluteButtonPanel>(&UIManager::BalluteButtonPanel)) {
        ordered_json btn = nullptr;
        // The button is checked apart from its panel: when it is missing or destroyed, btn stays
        // null and the rest of the panel is still reported.
        if (panel->btn && !panel->btn->IsDestroyed()) {
            engine::Vec3 at = panel->btn->transform().LocalPosition();
            engine::Vec2 screen = engine::RectTransform::Of(*panel->btn).ScreenPoint();
            btn = { { "x", at.x }, { "y", at.y }, { "screen", { screen.x, screen.y } } };
        }
        ordered_json durations = ordered_json::array();
        for (float seconds : panel->Durations())
            durations.push_back(seconds);
        button = {
            { "shown", Shown(*panel) },
            { "btn", btn },
            { "leg", panel->Leg() },
            { "lap", panel->Lap() },
            { "firstDuration", panel->FirstDuration() },
            { "durations", durations },
            { "touched", panel->IsTouched() },
        };
    }
    ordered_json reward = nullptr;
    if (const auto* panel = Feature<BallutePanel>(&UIManager::BallutePanel))
        reward = { { "shown", Shown(*panel) }, { "waiting", panel->IsWaiting() } };
    return { { "BalluteButtonPanel", button }, { "BallutePanel", reward } };
}

} // namespace app
