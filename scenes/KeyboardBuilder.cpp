/*
 * Creates the focus ring and the keyboard controller, and links the controller to existing buttons
 * by looking up their names below sceneRoot. Since names are the only link, renaming one of those
 * buttons leaves its field null without any message. The ring itself is a hidden frame of four
 * thin bars on a canvas with its own sorting.
 */
#include "scenes/KeyboardBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "shell/FocusRing.h"
#include "shell/KeyboardController.h"

#include <string>
#include <string_view>

using namespace engine;

namespace scenes {

namespace {

using kit::FindBelow;

// Over the cards and the celebration's resting pictures, under every panel.
constexpr int kRingSortingOrder = 400;
constexpr float kRingThickness = 9;
constexpr Color kRingColor { 1, 0.78f, 0.1f, 1 };

// Gives null both when no object has the name and when the object has no Button.
Button* ButtonNamed(Transform& root, std::string_view name)
{
    GameObject* object = FindBelow(root, name);
    return object ? object->GetComponent<Button>() : nullptr;
}

FocusRing& MakeRing(Transform& sceneRoot)
{
    GameObject* table = FindBelow(sceneRoot, "TableCanvas");
    GameObject* object = GameObject::Create("FocusRing", table ? &table->transform() : &sceneRoot);
    auto* canvas = object->AddComponent<Canvas>();
    // The ring hangs under the table's canvas, if there is one. The override gives it its own
    // place in the drawing order: "UI" is the last layer that DefineGameLayers lists, above those
    // of the cards.
    canvas->overrideSorting = true;
    canvas->sortingLayerName = "UI";
    canvas->sortingOrder = kRingSortingOrder;
    auto* ring = object->AddComponent<FocusRing>();
    GameObject& frame = kit::Rect("Frame", object->transform(), { 0, 0 }, { 100, 100 });
    struct Edge {
        const char* name;
        Vec2 anchorMin;
        Vec2 anchorMax;
        Vec2 pivot;
        Vec2 size;
    };
    // Each edge hangs outside its side, so the ring never covers the card's corner marks.
    const Edge edges[] = {
        { "Top", { 0, 1 }, { 1, 1 }, { 0.5f, 0 }, { 2 * kRingThickness, kRingThickness } },
        { "Bottom", { 0, 0 }, { 1, 0 }, { 0.5f, 1 }, { 2 * kRingThickness, kRingThickness } },
        { "Left", { 0, 0 }, { 0, 1 }, { 1, 0.5f }, { kRingThickness, 0 } },
        { "Right", { 1, 0 }, { 1, 1 }, { 0, 0.5f }, { kRingThickness, 0 } },
    };
    // The anchors stretch each bar along its side, and the size is added to that length. On a 100
    // by 100 frame, the top bar becomes 118 by 9 and the left one 9 by 100, so the top and bottom
    // bars close the corners.
    for (const Edge& edge : edges) {
        GameObject& side = kit::Rect(edge.name, frame.transform(), { 0, 0 }, edge.size);
        auto& rect = RectTransform::Of(side);
        rect.SetAnchors(edge.anchorMin, edge.anchorMax);
        rect.SetPivot(edge.pivot);
        // Changing anchors and pivot alters what position and size mean, so both are set again
        // afterwards.
        rect.SetAnchoredPosition({ 0, 0 });
        rect.SetSizeDelta(edge.size);
        kit::Decoration(side, "", kRingColor);
    }
    // Only the frame is hidden; the object with the FocusRing component stays active.
    frame.SetActive(false);
    ring->frame = &frame;
    return *ring;
}

} // namespace

void BuildKeyboard(Transform& sceneRoot)
{
    FocusRing& ring = MakeRing(sceneRoot);
    auto* keys = GameObject::Create("KeyboardController", &sceneRoot)->AddComponent<KeyboardController>();
    keys->undoButton = ButtonNamed(sceneRoot, "btn_Undo");
    keys->hintButton = ButtonNamed(sceneRoot, "btn_Hint");
    keys->stockButton = ButtonNamed(sceneRoot, "btn_NextCard");
    keys->finishButton = ButtonNamed(sceneRoot, "btn_AutoComplete");
    keys->settingsButton = ButtonNamed(sceneRoot, "btn_Setting");
    // The deal buttons are searched for inside the settings panel only, so the same names
    // elsewhere cannot be picked up.
    if (GameObject* settings = FindBelow(sceneRoot, "SettingPanel")) {
        keys->newDealButton = ButtonNamed(settings->transform(), "OnNewDeal");
        keys->restartButton = ButtonNamed(settings->transform(), "OnRestartThisDeal");
    }
    keys->focusRing = &ring;
}

} // namespace scenes
