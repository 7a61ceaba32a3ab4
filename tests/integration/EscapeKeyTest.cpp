#include "ShellSession.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "shell/KeyboardController.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// Where Esc looks for the topmost panel, in the 1080x1920 reference canvas.
constexpr engine::Vec2 kScreenMiddle { 540, 960 };

// A scene object by the child indices from the scene's root: the scene is built the same way in
// every run, so the path finds the same object in a fresh game.
using Path = std::vector<size_t>;

engine::GameObject* SceneRoot()
{
    return engine::GameObject::Find("GameScene");
}

engine::GameObject* Resolve(const Path& path)
{
    engine::GameObject* object = SceneRoot();
    for (size_t index : path) {
        if (!object || index >= object->transform().Children().size())
            return nullptr;
        object = &object->transform().Children()[index]->gameObject();
    }
    return object;
}

std::string Describe(engine::GameObject& object)
{
    std::string name = object.Name();
    for (engine::Transform* t = object.transform().Parent(); t && &t->gameObject() != SceneRoot();
         t = t->Parent())
        name.insert(0, t->gameObject().Name() + "/");
    return name;
}

void ForEachBelow(engine::Transform& root, const std::function<void(engine::GameObject&)>& visit)
{
    visit(root.gameObject());
    for (engine::Transform* child : root.Children())
        ForEachBelow(*child, visit);
}

bool HasButtonBelow(engine::Transform& root)
{
    bool found = false;
    ForEachBelow(
        root, [&](engine::GameObject& object) { found = found || object.GetComponent<engine::Button>(); });
    return found;
}

// Every object the game shows and hides that carries buttons: a panel, a dialog inside a panel, a
// question over the table. The buttons themselves are left out; they are what the panels hold.
void FindPanels(engine::Transform& t, bool insideButton, Path& path, std::vector<Path>& panels)
{
    bool isButton = t.gameObject().GetComponent<engine::Button>() != nullptr;
    if (!t.gameObject().ActiveSelf() && !isButton && !insideButton && HasButtonBelow(t))
        panels.push_back(path);
    for (size_t i = 0; i < t.Children().size(); ++i) {
        path.push_back(i);
        FindPanels(*t.Children()[i], insideButton || isButton, path, panels);
        path.pop_back();
    }
}

// The whole panel a shown part belongs to: the outermost object under its canvas. Its way out may
// lie outside the part, as a shop tab's lies on the shop's frame.
engine::GameObject& WholePanel(engine::GameObject& part)
{
    engine::Transform* t = &part.transform();
    while (t->Parent()) {
        auto* canvas = t->Parent()->gameObject().GetComponent<engine::Canvas>();
        if ((canvas && canvas->IsRootCanvas()) || &t->Parent()->gameObject() == SceneRoot())
            break;
        t = t->Parent();
    }
    return t->gameObject();
}

std::string Caption(engine::GameObject& button)
{
    engine::Transform* caption = button.transform().Find("Text");
    auto* text = caption ? caption->gameObject().GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

// A way out as the player reads the game: a close, back, cancel or no-thanks control, a plain "no",
// or a notice's OK when it is the only thing to press.
bool IsWayOut(engine::GameObject& button, size_t reachable)
{
    std::string name = button.Name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : { "close", "back", "cancel", "nothanks" })
        if (name.find(word) != std::string::npos)
            return true;
    for (const char* no : { "nobtn", "nobutton", "ans_no", "showadshint_ans_no" })
        if (name == no)
            return true;
    return reachable == 1 && Caption(button) == "OK";
}

class EscapeKey : public ShellSession {
protected:
    nlohmann::json Escape() { return Do({ { "op", "key" }, { "key", "Escape" } }); }
};

} // namespace

// Each panel is shown in a game of its own, every button in the scene notes when it is pressed, and
// Esc must press exactly one way out of the panel on top, or, where the panel has none, nothing
// of it.
TEST_F(EscapeKey, Escape_PressesTheWayOutOfEveryPanelAndNothingElse)
{
    const json seen = { { "SO_GuideCashOut_Key", 1 } };
    StartAtTable(seen);
    ASSERT_TRUE(SceneRoot());
    std::vector<Path> panels;
    Path path;
    FindPanels(SceneRoot()->transform(), false, path, panels);
    ASSERT_FALSE(panels.empty());

    std::vector<std::string> tested;
    for (const Path& panelPath : panels) {
        StartAtTable(seen);
        engine::GameObject* panel = Resolve(panelPath);
        ASSERT_TRUE(panel);
        std::string name = Describe(*panel);
        SCOPED_TRACE(name);
        // Outermost first, as a player opens a panel and then the dialog on it.
        std::vector<engine::GameObject*> chain;
        for (engine::Transform* t = &panel->transform(); t; t = t->Parent())
            chain.push_back(&t->gameObject());
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            (*it)->SetActive(true);
        Frames(2);
        if (panel->IsDestroyed() || !panel->ActiveInHierarchy())
            continue;
        // Only a panel over the middle of the screen is the one Esc looks for; the rest are badges
        // and buttons at the edges.
        engine::GameObject* top = engine::EventSystem::Current()->RaycastTop(kScreenMiddle);
        if (!top || !(top == panel || top->transform().IsChildOf(panel->transform())))
            continue;

        std::vector<engine::GameObject*> reachable;
        ForEachBelow(WholePanel(*panel).transform(), [&](engine::GameObject& object) {
            if (KeyboardController::CanPress(object.GetComponent<engine::Button>()))
                reachable.push_back(&object);
        });
        std::vector<std::string> waysOut;
        for (engine::GameObject* button : reachable)
            if (IsWayOut(*button, reachable.size()))
                waysOut.push_back(button->Name());

        auto pressed = std::make_shared<std::vector<std::string>>();
        ForEachBelow(SceneRoot()->transform(), [&](engine::GameObject& object) {
            if (auto* button = object.GetComponent<engine::Button>())
                button->onClick.AddListener([pressed, named = object.Name()] { pressed->push_back(named); });
        });
        Escape();
        Frames(1);

        tested.push_back(name);
        if (waysOut.empty()) {
            EXPECT_TRUE(pressed->empty() || *pressed == std::vector<std::string> { "btn_Setting" })
                << "a panel without a way out keeps its choice for a tap; Esc pressed "
                << json(*pressed).dump();
            continue;
        }
        ASSERT_EQ(pressed->size(), 1u)
            << "ways out " << json(waysOut).dump() << ", pressed " << json(*pressed).dump();
        EXPECT_NE(std::find(waysOut.begin(), waysOut.end(), pressed->front()), waysOut.end())
            << "pressed " << pressed->front() << ", ways out " << json(waysOut).dump();
    }
    // The walk reaches the panels players met Esc failing on, and the dialogs inside panels.
    for (const char* panel :
        { "StepRewardPanel", "GiveawaysPanel", "guidePanel", "ResultPanel", "CashOutPanel", "ResetConfirm" })
        EXPECT_NE(std::find_if(tested.begin(), tested.end(),
                      [panel](const std::string& name) { return name.find(panel) != std::string::npos; }),
            tested.end())
            << panel << " among " << json(tested).dump();
}
