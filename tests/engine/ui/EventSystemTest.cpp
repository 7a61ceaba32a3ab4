#include "engine/ui/EventSystem.h"

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr Vec2 kCentre { 540, 960 };

std::vector<std::string> HitNames(Vec2 point)
{
    std::vector<std::string> names;
    for (const RaycastResult& hit : EventSystem::Current()->RaycastAll(point))
        names.push_back(hit.gameObject->Name());
    return names;
}

// Records what the event system delivers to it.
class PointerProbe
    : public Component
    , public IPointerDownHandler
    , public IPointerUpHandler
    , public IPointerClickHandler {
public:
    void OnPointerDown(const PointerEventData& data) override { events.push_back("down@" + Where(data)); }
    void OnPointerUp(const PointerEventData& data) override { events.push_back("up@" + Where(data)); }
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
    std::vector<std::string> events;

private:
    static std::string Where(const PointerEventData& data)
    {
        return std::to_string(static_cast<int>(data.position.x)) + ","
            + std::to_string(static_cast<int>(data.position.y));
    }
};

class EventSystemTest
    : public ::testing::Test
    , public uitest::UiFixture { };

TEST_F(EventSystemTest, Raycast_OrdersTopmostFirstAcrossOverlayLayersOrdersAndSiblings)
{
    // Built bottom-most last, so only the sorting can put them in the right order.
    AddImage(OverlayCanvas("Overlay").transform(), "overlayImage");
    AddImage(WorldCanvas("UiCanvas", "UI").transform(), "uiImage");
    Canvas& cardHigh = WorldCanvas("CardHigh", "Card", 2);
    AddImage(cardHigh.transform(), "cardOrder2Below");
    AddImage(cardHigh.transform(), "cardOrder2Above");
    AddImage(WorldCanvas("CardLow", "Card", 1).transform(), "cardOrder1");
    // A card resting in a column: its own canvas on the HAT layer inside a Default-layer table.
    Canvas& table = WorldCanvas("Table", "Default", 50);
    Image& card = AddImage(table.transform(), "hatCard");
    auto* cardCanvas = card.gameObject().AddComponent<Canvas>();
    cardCanvas->overrideSorting = true;
    cardCanvas->sortingLayerName = "HAT";
    AddImage(table.transform(), "tableFelt", 400);

    EXPECT_EQ(HitNames(kCentre),
        (std::vector<std::string> { "overlayImage", "uiImage", "hatCard", "cardOrder2Above",
            "cardOrder2Below", "cardOrder1", "tableFelt" }));
}

TEST_F(EventSystemTest, Raycast_SkipsNonTargetsInactiveObjectsAndGroupsThatPassTouches)
{
    Canvas& canvas = OverlayCanvas();
    AddImage(canvas.transform(), "bottom");
    AddImage(canvas.transform(), "label").raycastTarget = false;
    AddImage(canvas.transform(), "hidden").gameObject().SetActive(false);
    Image& glass = AddImage(canvas.transform(), "glass");
    glass.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    AddImage(glass.transform(), "glassChild");

    EXPECT_EQ(HitNames(kCentre), (std::vector<std::string> { "bottom" }));
    EXPECT_TRUE(HitNames({ 10, 10 }).empty());
}

TEST_F(EventSystemTest, PointerUp_GoesToThePressedObjectAfterThePointerMovedAway)
{
    Canvas& canvas = OverlayCanvas();
    Image& pressed = AddImage(canvas.transform(), "pressed", 100, { -200, 0 });
    Image& other = AddImage(canvas.transform(), "other", 100, { 200, 0 });
    auto* pressedProbe = pressed.gameObject().AddComponent<PointerProbe>();
    auto* otherProbe = other.gameObject().AddComponent<PointerProbe>();

    Touch(TouchEvent::Phase::Down, { 340, 960 });
    engine.RunFrames(1);
    Touch(TouchEvent::Phase::Move, { 740, 960 });
    engine.RunFrames(1);
    Touch(TouchEvent::Phase::Up, { 740, 960 });
    engine.RunFrames(1);

    // Released over another object: the press gets its release but no click.
    EXPECT_EQ(pressedProbe->events, (std::vector<std::string> { "down@340,960", "up@740,960" }));
    EXPECT_TRUE(otherProbe->events.empty());
}

TEST_F(EventSystemTest, PointerDown_WalksUpToTheFirstParentThatHandlesIt)
{
    Canvas& canvas = OverlayCanvas();
    Image& panel = AddImage(canvas.transform(), "panel", 400);
    auto* probe = panel.gameObject().AddComponent<PointerProbe>();
    AddImage(panel.transform(), "icon", 100);

    Tap(kCentre);

    EXPECT_EQ(probe->events, (std::vector<std::string> { "down@540,960", "up@540,960", "click" }));
}

TEST_F(EventSystemTest, Button_ClicksOnlyWhenInteractableAndNotBehindABlockingGroup)
{
    Canvas& canvas = OverlayCanvas();
    Image& buttonImage = AddImage(canvas.transform(), "btn_Undo");
    auto* button = buttonImage.gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // A full-screen veil above the button, as an open dialog would lay.
    Image& veil = AddImage(canvas.transform(), "veil", 2000);
    auto* veilGroup = veil.gameObject().AddComponent<CanvasGroup>();

    Tap(kCentre);
    EXPECT_EQ(clicks, 0) << "the blocking veil takes the touch";

    veilGroup->blocksRaycasts = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1) << "the veil lets touches through";

    button->SetInteractable(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1) << "a non-interactable button does not click";

    button->SetInteractable(true);
    auto* panelGroup = buttonImage.gameObject().AddComponent<CanvasGroup>();
    panelGroup->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1) << "a non-interactable group above it stops the click";

    panelGroup->interactable = true;
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, Button_TintsItsGraphicWhilePressedAndWhenDisabled)
{
    Canvas& canvas = OverlayCanvas();
    Image& image = AddImage(canvas.transform(), "btn");
    auto* button = image.gameObject().AddComponent<Button>();

    Touch(TouchEvent::Phase::Down, kCentre);
    engine.RunFrames(1);
    EXPECT_EQ(image.Tint(), button->colors.pressedColor);
    Touch(TouchEvent::Phase::Up, kCentre);
    engine.RunFrames(1);
    EXPECT_EQ(image.Tint(), button->colors.normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(image.Tint(), button->colors.disabledColor);
    EXPECT_EQ(image.color, (Color { 1, 1, 1, 1 })) << "the graphic's own colour is left alone";
}

TEST_F(EventSystemTest, QuickTap_DownAndUpInOneFrameStillClicks)
{
    Canvas& canvas = OverlayCanvas();
    auto* button = AddImage(canvas.transform(), "btn").gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Touch(TouchEvent::Phase::Down, kCentre);
    Touch(TouchEvent::Phase::Up, kCentre);
    engine.RunFrames(2);

    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engine
