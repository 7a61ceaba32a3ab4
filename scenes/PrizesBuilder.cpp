/*
 * Lays out three prize dialogs in code and ties their components to the rest of the game through
 * callbacks. For each dialog a panel object is found or made, its widgets are created under a
 * dialog frame, and pointers to the widgets the component needs are stored in it. The components
 * reach ads, sprites and other panels through small free functions and lambdas, which look up
 * their target at the moment of the call. Positions are offsets from the parent's centre with y
 * growing upwards. Later siblings lie over earlier ones, so the order of creation matters, and the
 * panels are reordered once all three exist.
 */
#include "scenes/PrizesBuilder.h"

#include "ads/MaxAds.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "rewards/BoxItem.h"
#include "rewards/BoxPanel.h"
#include "rewards/BoxPanelOpener.h"
#include "rewards/GiveawaysPanel.h"
#include "rewards/GiveawaysPiecesItem.h"
#include "rewards/PiecesPanel.h"
#include "scenes/SceneKit.h"
#include "shell/ResourcesUI.h"
#include "shell/UIManager.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

using namespace engine;

namespace scenes {

namespace {

using namespace kit;

// This screen's captions are 46 px unless a button says otherwise.
constexpr kit::ButtonMaker<46> MakeButton;

// The pitch leaves 10 px between neighbouring slots. The hole inside the ring is 370 px wide, from
// -185 to 185, and the 320 px draw button and cost caption have to fit in it.
constexpr float kSlot = 170;
constexpr float kSlotPitch = 180;
// The ring sits below the frame's header band, which holds the time and the stamina.
constexpr Vec2 kRingCentre { 0, 235 };
// The time left and the stamina share the header band with the title, on a row beneath it.
constexpr float kStatusRow = 655;
// Boxes are 230 px square, so this pitch leaves 20 px between them.
constexpr float kBoxPitch = 250;
// The board counts the ten prizes; gold and cash pieces go straight to the wallet.
constexpr std::string_view kPrizeTypes[]
    = { "sonytv", "macbook", "lv", "samsung", "applepad", "dyson", "switch", "philips", "gbp100ml", "rouge" };

std::string SpritePath(std::string_view name)
{
    return "Solitaire/Sprites/" + std::string(name);
}

void ShowRewardedAd(std::function<void(bool)> onDone)
{
    MaxAds::Instance().ShowRewardedAd(std::move(onDone));
}

// Asks the sprite registry first and falls back to loading the sprite named after the type, so
// "dyson" becomes "Solitaire/Sprites/dyson". The registry is looked up on every call, so one that
// appears after the panels are built is still used.
std::shared_ptr<Sprite> PiecesIcon(std::string_view type)
{
    if (ResourcesUI* registry = ResourcesUI::Instance.get())
        return registry->GetPieces(type);
    return Sprites::Load(SpritePath(type));
}

// Does nothing when there is no switchboard.
void OpenPiecesPanel()
{
    if (UIManager* board = UIManager::Instance.get())
        board->OpenPiecesPanel();
}

// The ring runs clockwise round a four-by-four grid, from its top-left corner.
std::array<Vec2, 12> RingPositions()
{
    std::array<Vec2, 12> ring {};
    // Columns and rows run from 0 to 3, so 1.5 is the middle of the grid; the row is subtracted
    // because y grows upwards while rows count downwards. The first slot, at(0, 0), lands on
    // (-270, 505) and the opposite corner, at(3, 3), on (270, -35).
    auto at = [](int column, int row) {
        return Vec2 { kRingCentre.x + (static_cast<float>(column) - 1.5f) * kSlotPitch,
            kRingCentre.y + (1.5f - static_cast<float>(row)) * kSlotPitch };
    };
    // Each side leaves out the corners already placed: 4 along the top, 3 down the right, 3 back
    // along the bottom and 2 up the left fill the 12 entries exactly. Changing one loop's bounds
    // means changing the array size too.
    int i = 0;
    for (int c = 0; c < 4; ++c)
        ring[i++] = at(c, 0);
    for (int r = 1; r < 4; ++r)
        ring[i++] = at(3, r);
    for (int c = 2; c >= 0; --c)
        ring[i++] = at(c, 3);
    for (int r = 2; r >= 1; --r)
        ring[i++] = at(0, r);
    return ring;
}

// The prize pictures carry a caption of their own, too small to read once a counter shrinks them.
constexpr std::pair<std::string_view, const char*> kPrizeCaptions[]
    = { { "sonytv", "TV" }, { "macbook", "Laptop" }, { "lv", "Handbag" }, { "samsung", "Phone" },
          { "applepad", "Tablet" }, { "dyson", "Hair dryer" }, { "switch", "Console" },
          { "philips", "Shaver" }, { "gbp100ml", "Perfume" }, { "rouge", "Lipstick" } };

// A type without an entry gives an empty caption, never null. A prize added to kPrizeTypes
// therefore needs an entry in kPrizeCaptions as well, or its caption strip stays blank.
const char* PrizeCaption(std::string_view type)
{
    for (const auto& [prize, caption] : kPrizeCaptions)
        if (prize == type)
            return caption;
    return "";
}

void BuildCounter(GiveawaysPanel* board, Transform& frame, std::string_view type, Vec2 centre)
{
    GameObject& object = kit::Rect("Pieces_" + std::string(type), frame, centre, { 184, 244 });
    Decoration(object, "Solitaire/Sprites/PanelPlain", { 1, 1, 1, 0.85f }).type = Image::Type::Sliced;
    auto* counter = object.AddComponent<GiveawaysPiecesItem>();
    counter->type = std::string(type);
    counter->piecesIcon = PiecesIcon;
    counter->icon = &Decoration(kit::Rect("icon", object.transform(), { 0, 36 }, { 140, 140 }), "");
    // A readable caption laid over the picture's own, which sits in the picture's lowest fifth.
    GameObject& name = kit::Rect("prizeName", object.transform(), { 0, -20 }, { 176, 42 });
    Decoration(name, "", { 0.16f, 0.16f, 0.2f, 1 });
    Text& caption = kit::Label(kit::Fill("Text", name.transform()), PrizeCaption(type), 27);
    caption.fontStyle = FontStyle::Bold;
    counter->slider
        = &kit::Bar("slider", object.transform(), { 0, -54 }, { 156, 20 }, { 0.3f, 0.85f, 0.35f, 1 });
    counter->text = &kit::Label(kit::Rect("text", object.transform(), { 0, -92 }, { 180, 48 }), "", 36, kInk);
    // A tap on a prize says how far it is from complete.
    Button& tap = MakeButton("OnClickP", object.transform(), { 0, 0 }, { 184, 244 }, "", "",
        Call(board, &GiveawaysPanel::OnClickP));
    // The button is made last and covers the whole card, so it takes the taps; zero alpha lets the
    // card show through. This relies on MakeButton putting an Image on the object, as the result
    // is not checked for null.
    tap.gameObject().GetComponent<Image>()->color = { 1, 1, 1, 0 };
}

// The frame is packed from top to bottom: status row 620 to 690, ring -120 to 590, hint -190 to
// -134, counters -710 to -206, back button -855 to -745. Moving or enlarging one part means
// checking its neighbours.
void BuildGiveaways(GameObject& panel)
{
    Transform& frame = Dialog(panel.transform(), { 1020, 1820 }, "7-Day Giveaway").transform();
    auto* board = panel.AddComponent<GiveawaysPanel>();
    board->calls
        = { .showRewardedAd = ShowRewardedAd, .openPiecesPanel = OpenPiecesPanel, .piecesIcon = PiecesIcon };
    board->defaultSprite = Sprites::Load(SpritePath("GiveawaySlot"));
    board->chosenSprite = Sprites::Load(SpritePath("GiveawaySlotChosen"));
    board->boxSprite = Sprites::Load(SpritePath("GiveawayCovered"));

    Text& ends
        = kit::Label(kit::Rect("EndsIn", frame, { -270, kStatusRow }, { 220, 70 }), "Ends in", 40, kInk);
    ends.alignment = TextAnchor::MiddleRight;
    board->time = &kit::Label(kit::Rect("time", frame, { -20, kStatusRow }, { 240, 70 }), "", 48, kInk);
    board->time->alignment = TextAnchor::MiddleLeft;
    Decoration(kit::Rect("HpIcon", frame, { 230, kStatusRow }, { 72, 72 }), SpritePath("IconHeart"));
    board->hpText = &kit::Label(kit::Rect("hpText", frame, { 340, kStatusRow }, { 140, 70 }), "", 48, kInk);
    board->hpText->alignment = TextAnchor::MiddleLeft;

    int index = 0;
    // Slots are handed to the board in ring order, clockwise from the top left, so the order of
    // rewardTransArr is the path round the ring. Names count from 1: Slot1 is pushed first and
    // Slot12 last.
    for (Vec2 centre : RingPositions()) {
        GameObject& slot = kit::Rect("Slot" + std::to_string(++index), frame, centre, { kSlot, kSlot });
        Decoration(slot, SpritePath("GiveawaySlot"));
        Decoration(
            kit::Rect("Image", slot.transform(), { 0, 0 }, { 150, 150 }), SpritePath("GiveawayCovered"));
        board->rewardTransArr.push_back(&slot.transform());
    }
    // No press handler is passed here, unlike for the back button; the board gets the button
    // itself through drawBtn.
    board->drawBtn = &MakeButton("drawBtn", frame, { kRingCentre.x, kRingCentre.y + 30 }, { 320, 130 },
        SpritePath("ButtonGreen"), "   DRAW", nullptr, 56);
    Decoration(
        kit::Rect("Video", board->drawBtn->transform(), { -110, 0 }, { 76, 76 }), SpritePath("IconVideo"));
    // A fixed caption, not read from the board, so it has to be kept in step by hand with what a
    // draw really costs.
    kit::Label(
        kit::Rect("Cost", frame, { kRingCentre.x, kRingCentre.y - 80 }, { 320, 56 }), "costs 5 HP", 38, kInk);

    kit::Label(kit::Rect("Hint", frame, { 0, -162 }, { 960, 56 }), "Collect every piece to win the prize!",
        36, kInk);
    // Two rows of five: prize 0 sits at (-392, -328) and prize 7, in column 2, at (0, -588). An
    // eleventh prize would land exactly on prize 5, so a longer list needs another row.
    for (size_t i = 0; i < std::size(kPrizeTypes); ++i) {
        int column = static_cast<int>(i % 5);
        float y = i < 5 ? -328.0f : -588.0f;
        BuildCounter(board, frame, kPrizeTypes[i], { static_cast<float>(column - 2) * 196, y });
    }

    board->backBtn = &MakeButton("backBtn", frame, { 0, -800 }, { 380, 110 }, SpritePath("ButtonBlue"),
        "BACK", Call(board, &GiveawaysPanel::OnCloseBtn), 48);

    // Made last so that it lies over the ring and the draw button. The board gets the outer
    // object, and the text itself is two levels below it, under Panel.
    GameObject& tip = kit::Rect("tipText", frame, { kRingCentre.x, kRingCentre.y }, { 720, 150 });
    GameObject& tipPanel = kit::Fill("Panel", tip.transform());
    Decoration(tipPanel, SpritePath("PanelPlain"), { 0.1f, 0.1f, 0.15f, 0.92f }).type = Image::Type::Sliced;
    kit::Label(kit::Fill("Text", tipPanel.transform()), "", 48);
    tip.SetActive(false);
    board->tipText = &tip;
}

void BuildBoxes(GameObject& panel)
{
    Transform& frame = Dialog(panel.transform(), { 960, 1500 }, "Key Boxes").transform();
    auto* boxes = panel.AddComponent<BoxPanel>();
    boxes->showRewardedAd = ShowRewardedAd;
    // Below the title band, whose lower edge lies 124/760 of the dialog's height under its top.
    GameObject& label = kit::Rect("KeysLabel", frame, { 0, 445 }, { 400, 100 });
    Decoration(label, SpritePath("KeysLabel"));
    boxes->keysText
        = &kit::Label(kit::Rect("keysText", label.transform(), { 38, 2 }, { 290, 84 }), "keys: 3", 46);

    GameObject& grid = kit::Rect("box", frame, { 0, 0 }, { 3 * kBoxPitch, 3 * kBoxPitch });
    boxes->box = &grid;
    // One set of callbacks serves every box. Without a switchboard a tip request is dropped
    // silently.
    BoxItem::Calls calls {
        .openTipPanel =
            [](const std::string& content, bool isAutoClose) {
                if (UIManager* board = UIManager::Instance.get())
                    board->OpenTipPanel(content, isAutoClose);
            },
        .openPiecesPanel = OpenPiecesPanel,
        .piecesIcon = PiecesIcon,
    };
    // Fills the grid row by row from the top left: i = 0 is at (-250, 250) and i = 5, in column 2
    // of row 1, at (250, 0). The index given to the item counts from 0 while the object's name
    // counts from 1. More than nine boxes would run below the grid.
    for (int i = 0; i < BoxPanel::kBoxes; ++i) {
        int column = i % 3;
        int row = i / 3;
        Vec2 centre { static_cast<float>(column - 1) * kBoxPitch, static_cast<float>(1 - row) * kBoxPitch };
        GameObject& object = kit::Rect("Box" + std::to_string(i + 1), grid.transform(), centre, { 230, 230 });
        auto* item = object.AddComponent<BoxItem>();
        item->index = i;
        item->calls = calls;
        item->light = &Decoration(
            kit::Rect("light", object.transform(), { 0, 0 }, { 240, 240 }), SpritePath("BoxOpened"));
        item->goods = &Decoration(kit::Rect("goods", object.transform(), { 0, 20 }, { 140, 140 }), "");
        item->text = &kit::Label(kit::Rect("text", object.transform(), { 0, -100 }, { 220, 44 }), "", 32);
        // Made after the light, the goods and the text, so the closed box lies over them. The
        // item's button and image both belong to this one object.
        Button& open = MakeButton("OnOpenBtn", object.transform(), { 0, 0 }, { 230, 230 },
            SpritePath("BoxClosed"), "", Call(item, &BoxItem::OnOpenBtn));
        item->button = &open;
        item->image = open.gameObject().GetComponent<Image>();
    }

    Button& more = MakeButton("KeysButton", frame, { 0, -470 }, { 540, 130 }, SpritePath("ButtonGreen"),
        "    +3 KEYS", Call(boxes, &BoxPanel::OnAddKeysADBtn), 52);
    Decoration(kit::Rect("Video", more.transform(), { -190, 0 }, { 76, 76 }), SpritePath("IconVideo"));
    boxes->KeysButton = &more.gameObject();
    boxes->NoButton = &MakeButton("NoButton", frame, { 0, -620 }, { 400, 110 }, SpritePath("ButtonGray"),
        "NO THANKS", Call(boxes, &BoxPanel::OnCloseBtn), 42)
                           .gameObject();
    // Reaches from -605 to -475 and so overlaps both the keys button and the no-thanks button. It
    // starts hidden, and showing it calls for hiding those two. Both closing buttons run the same
    // handler.
    boxes->CloseButton = &MakeButton("CloseButton", frame, { 0, -540 }, { 420, 130 },
        SpritePath("ButtonBlue"), "CLOSE", Call(boxes, &BoxPanel::OnCloseBtn), 50)
                              .gameObject();
    boxes->CloseButton->SetActive(false);
}

// Everything visible in the dialog hangs under container, so moving that one object moves it all,
// while the PiecesPanel component sits on the panel, which stays put.
void BuildPieces(GameObject& panel)
{
    // The content is what slides in; the dimming stays in place.
    GameObject& container = kit::Fill("container", panel.transform());
    Transform& frame = Dialog(container.transform(), { 820, 880 }, "New Prize Piece!").transform();
    auto* popup = panel.AddComponent<PiecesPanel>();
    popup->container = &container;
    popup->piecesIcon = PiecesIcon;
    Decoration(kit::Rect("Glow", frame, { 0, 110 }, { 420, 420 }), SpritePath("Halo"), kGold);
    popup->icon = &Decoration(kit::Rect("icon", frame, { 0, 110 }, { 200, 200 }), SpritePath("gold"));
    kit::Label(kit::Rect("Content", frame, { 0, -170 }, { 720, 110 }), "Collect them all to win the prize!",
        42, kInk);
    MakeButton("OnCloseBtn", frame, { 0, -320 }, { 380, 120 }, SpritePath("ButtonGreen"), "OK",
        Call(popup, &PiecesPanel::OnCloseBtn), 50);
}

// Makes moved the next sibling after anchor; with different parents the indices cannot be compared
// and nothing changes.
void PlaceAfter(Transform& moved, const Transform& anchor)
{
    if (moved.Parent() != anchor.Parent())
        return;
    int at = anchor.GetSiblingIndex();
    // Taking moved out from before the anchor shifts the anchor down by one, so the anchor's old
    // index is then the place just after it. In [moved, anchor, x] the target is 1, giving
    // [anchor, moved, x]; in [anchor, x, moved] it is 0 + 1, with the same result.
    moved.SetSiblingIndex(moved.GetSiblingIndex() < at ? at : at + 1);
}

void AddBoxPanelOpener(Transform& sceneRoot)
{
    auto* opener = GameObject::Create("BoxPanelOpener", &sceneRoot)->AddComponent<BoxPanelOpener>();
    // Counts the result as shown only when it is active together with all its parents; a missing
    // switchboard or result panel reads as not shown.
    opener->isResultShown = [] {
        UIManager* board = UIManager::Instance.get();
        GameObject* result = board ? board->ResultPanel.get() : nullptr;
        return result && result->ActiveInHierarchy();
    };
    // Reports whether the box panel is really on show after the request, not merely that it was
    // asked for. A missing switchboard, a missing panel or an inactive parent all give false.
    opener->openBoxPanel = [] {
        UIManager* board = UIManager::Instance.get();
        if (!board)
            return false;
        board->OpenBoxPanel();
        GameObject* boxes = board->BoxPanel.get();
        return boxes && boxes->ActiveInHierarchy();
    };
}

} // namespace

// Nothing here checks for an earlier run, so a second call would add another BoxPanelOpener under
// sceneRoot.
void BuildPrizes(Transform& sceneRoot)
{
    GameObject& giveaways = kit::FeaturePanel(sceneRoot, "GiveawaysPanel", "PrizesCanvas");
    BuildGiveaways(giveaways);
    GameObject& boxes = kit::FeaturePanel(sceneRoot, "BoxPanel", "PrizesCanvas");
    BuildBoxes(boxes);
    GameObject& pieces = kit::FeaturePanel(sceneRoot, "PiecesPanel", "PrizesCanvas");
    BuildPieces(pieces);
    // The boxes show over the board and the pop-up over both; every other dialog keeps its place.
    PlaceAfter(boxes.transform(), giveaways.transform());
    // Has to follow the move of the boxes, because the pop-up is placed relative to them. Starting
    // from [boxes, pieces, giveaways], the reverse order would end as [pieces, giveaways, boxes],
    // with the pop-up underneath both.
    PlaceAfter(pieces.transform(), boxes.transform());
    AddBoxPanelOpener(sceneRoot);
}

} // namespace scenes
