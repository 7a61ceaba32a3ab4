#include "shell/KeyboardController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyChord.h"
#include "engine/input/Keyboard.h"
#include "engine/render/TouchQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "shell/FocusRing.h"

#include <array>
#include <string_view>

using namespace engine;

namespace {

// Where Esc looks for the topmost panel: the middle of the screen, which every dialog covers.
constexpr Vec2 kScreenMiddle { 540, 960 };

// The ways out of a panel, by the names the game gives them: the close and back buttons first, then
// the answers that decline, and last a notice's lone OK, so Esc never accepts, pays or confirms. A
// panel with none of them (the victory, the result's give up) keeps its choice for a tap.
constexpr std::string_view kCloseButtons[]
    = { "OnCloseBtn", "CloseButton", "closeBtn", "f_OnCloseBtn", "OnBackBtnEvent", "backButton", "backBtn",
          "CloseLeaderboardUI", "OfferwallClose", "AdInterstitialClose", "AdVideoClose", "noBtn", "NoButton",
          "noThanksBtn", "noThanksButton", "Ans_no", "ShowAdsHint_Ans_No", "OnCancelResetBtn", "okBtn" };

constexpr unsigned kShift = unsigned(KeyModifier::Shift);
constexpr unsigned kCommand
    = unsigned(KeyModifier::Ctrl) | unsigned(KeyModifier::Alt) | unsigned(KeyModifier::Gui);

bool IsRootCanvasObject(const Transform& t)
{
    auto* canvas = t.gameObject().GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas();
}

// Presses the first button of that name at or below root that a tap could reach.
bool PressBelow(Transform& root, std::string_view name)
{
    if (root.gameObject().Name() == name && !root.gameObject().IsDestroyed())
        if (KeyboardController::Press(root.gameObject().GetComponent<Button>()))
            return true;
    for (Transform* child : root.Children())
        if (PressBelow(*child, name))
            return true;
    return false;
}

} // namespace

bool KeyboardController::CanPress(const Button* button)
{
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable())
        return false;
    auto* events = EventSystem::Current();
    if (!events)
        return false;
    Vec2 centre = RectTransform::Of(button->gameObject()).ScreenPoint();
    GameObject* top = events->RaycastTop(centre);
    return top && (top == &button->gameObject() || top->transform().IsChildOf(button->transform()));
}

bool KeyboardController::Press(Button* button)
{
    if (!CanPress(button))
        return false;
    button->onClick.Invoke();
    return true;
}

void KeyboardController::Update()
{
    // The second half of a keyboard tap: the release, one frame after the press.
    if (pendingRelease) {
        if (auto* touches = TouchQueue::Current())
            touches->Push({ TouchEvent::Phase::Up, *pendingRelease });
        pendingRelease.reset();
        return;
    }
    if (Input::TouchCount() == 0)
        ownTouch = false;
    else if (!ownTouch && focusRing)
        focusRing->Hide();

    struct Binding {
        std::string_view key;
        unsigned modifiers;
        Action action;
    };
    static constexpr Binding kBindings[] = {
        { "Z", unsigned(KeyModifier::Ctrl), Action::Undo },
        { "H", 0, Action::Hint },
        { "Space", 0, Action::Stock },
        { "Return", 0, Action::Enter },
        { "Keypad Enter", 0, Action::Enter },
        { "N", 0, Action::NewDeal },
        { "R", 0, Action::Restart },
        { "A", 0, Action::Finish },
        { "Escape", 0, Action::Escape },
        { "Tab", 0, Action::Focus },
        { "Left", 0, Action::Left },
        { "Right", 0, Action::Right },
        { "Up", 0, Action::Up },
        { "Down", 0, Action::Down },
    };
    unsigned held = Keyboard::Modifiers();
    for (const Binding& binding : kBindings) {
        if (!Keyboard::GetKeyDown(binding.key))
            continue;
        // Shift only turns Tab round; Ctrl, Alt and the system key must be exactly as bound.
        if ((held & kCommand) != binding.modifiers)
            continue;
        OnKey(binding.action, (held & kShift) != 0);
        // One key a frame, as one finger presses one button a frame.
        return;
    }
}

void KeyboardController::OnKey(Action action, bool shift)
{
    switch (action) {
    case Action::Undo:
        Press(undoButton.get());
        break;
    case Action::Hint:
        Press(hintButton.get());
        break;
    case Action::Stock:
        Press(stockButton.get());
        break;
    case Action::Enter:
        if (focusRing && focusRing->Focused())
            TapFocusedCard();
        else
            Press(stockButton.get());
        break;
    case Action::NewDeal:
        PressDealButton(newDealButton.get());
        break;
    case Action::Restart:
        PressDealButton(restartButton.get());
        break;
    case Action::Finish:
        Press(finishButton.get());
        break;
    case Action::Escape:
        CloseTopmostOrOpenSettings();
        break;
    case Action::Focus:
        if (focusRing)
            shift ? focusRing->Previous() : focusRing->Next();
        break;
    case Action::Left:
    case Action::Right:
    case Action::Up:
    case Action::Down:
        if (focusRing) {
            static constexpr std::array kWays { FocusRing::Direction::Left, FocusRing::Direction::Right,
                FocusRing::Direction::Up, FocusRing::Direction::Down };
            focusRing->Move(kWays[size_t(action) - size_t(Action::Left)]);
        }
        break;
    }
}

bool KeyboardController::PressDealButton(Button* button)
{
    if (!button)
        return false;
    if (CanPress(button))
        return Press(button);
    // The settings panel is shut; its button stays as the panel would show it.
    bool shownOnPanel = button->gameObject().ActiveSelf() && button->Interactable();
    if (!shownOnPanel || !CanPress(settingsButton.get()))
        return false;
    button->onClick.Invoke();
    return true;
}

void KeyboardController::CloseTopmostOrOpenSettings()
{
    auto* events = EventSystem::Current();
    GameObject* top = events ? events->RaycastTop(kScreenMiddle) : nullptr;
    // From the object under the middle out to its panel, the first way out a tap could take.
    for (Transform* t = top ? &top->transform() : nullptr; t && !IsRootCanvasObject(*t); t = t->Parent()) {
        for (std::string_view name : kCloseButtons)
            if (PressBelow(*t, name))
                return;
    }
    Press(settingsButton.get());
}

void KeyboardController::TapFocusedCard()
{
    auto point = focusRing ? focusRing->FocusedPoint() : std::nullopt;
    auto* touches = TouchQueue::Current();
    // A finger already on the screen owns the touch; the key waits for it to lift.
    if (!point || !touches || Input::TouchCount() > 0)
        return;
    touches->Push({ TouchEvent::Phase::Down, *point });
    pendingRelease = point;
    ownTouch = true;
}
