/*
 * Builds the goods shop, the themes shop and the popup shown after a purchase. The number of tiles
 * comes from the lists in TableManager, so those are loaded before a box is laid out. The
 * StoreController is looked up next, because the tiles keep a pointer to it and the markers
 * register their places in its arrays. Tiles are made with empty pictures and captions; what is
 * fixed here is their layout, their wiring and the sprites they choose from.
 */
#include "scenes/ShopBuilder.h"

#include "ads/MaxAds.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "scenes/SceneKit.h"
#include "shell/ShopBoxItem.h"
#include "shell/ShopPanel.h"
#include "shell/ShopRewardPanel.h"
#include "shell/StoreController.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace engine;

namespace scenes {

namespace {

using namespace kit;

// This screen's captions are 44 px unless a button says otherwise.
constexpr kit::ButtonMaker<44> MakeButton;

constexpr Vec2 kDialogSize { 1000, 1460 };
constexpr Vec2 kTileSize { 290, 430 };
// Leaves 26 px between tiles 290 wide. Three columns take 2 * 316 + 290 = 922 px of the 960 px
// box.
constexpr float kTileStep = 316;
// The tabs sit just under the header band, clear of the title.
constexpr float kTabY = 455;
// Two rows of tiles are 430 + 30 + 430 = 890 px high, so around this centre they reach from -505
// to 385, just below the tab row, whose lower edge is at 405. A third row would not fit.
constexpr float kBoxY = -60;
// Where a look's marker sits on its tile: the top-right corner.
constexpr Vec2 kMarkerCorner { 112, 182 };
// The card-back marker is placed this far from its place (the store controller adds it back).
constexpr Vec2 kCardMarkerShift { 50, 90 };
constexpr Color kTileColor { 1, 0.97f, 0.9f, 1 };
constexpr Color kShade { 0, 0, 0, 0.45f };
constexpr Color kHaloColor { 1, 0.85f, 0.2f, 1 };
constexpr Color kMarkerColor { 0.25f, 0.75f, 0.35f, 1 };

std::shared_ptr<engine::Sprite> Sprite(std::string_view name)
{
    return Sprites::Load("Solitaire/Sprites/" + std::string(name));
}

// Tiles in rows of three, centred in their box.
Vec2 TileCentre(size_t i, size_t count)
{
    // Rounds up: 5 tiles need (5 + 2) / 3 = 2 rows.
    size_t rows = (count + 2) / 3;
    size_t row = i / 3;
    // The last row holds what is left over and is centred by that number. With 5 tiles, tile 4 is
    // in row 1, which holds 2, so its x is (1 - 0.5) * 316 = 158 and its y is (0.5 - 1) * 460 =
    // -230.
    size_t inRow = row + 1 < rows ? 3 : count - row * 3;
    float x = (static_cast<float>(i % 3) - (static_cast<float>(inRow) - 1) / 2) * kTileStep;
    float y = ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(row)) * (kTileSize.y + 30);
    return { x, y };
}

// Creates one tile and fills in the fields of its ShopBoxItem. The store may be null when the
// scene has no controller; it is passed on unchecked.
ShopBoxItem& BuildTile(Transform& box, size_t i, Vec2 centre, Vec2 pictureSize, StoreController* store)
{
    GameObject& tile = kit::Rect("Tile" + std::to_string(i), box, centre, kTileSize);
    auto* item = tile.AddComponent<ShopBoxItem>();
    item->store = store;
    // The ad call is handed in as a hook, so the tile itself does not name MaxAds.
    item->ShowRewardedAdHook
        = [](std::function<void(bool)> onDone) { MaxAds::Instance().ShowRewardedAd(std::move(onDone)); };

    // 17 px larger than the tile on each side, so it shows as a rim around it.
    GameObject& haloObject = kit::Rect("halo", tile.transform(), { 0, 0 }, kTileSize + Vec2 { 34, 34 });
    item->halo = &Decoration(haloObject, "Solitaire/Sprites/PanelPlain", kHaloColor);
    item->halo->type = Image::Type::Sliced;

    // The button's picture is the one part of the tile that takes touches; the rest are
    // Decorations and labels, so a press on the goods or the price still reaches the button.
    GameObject& frame = kit::Fill("OnClickBtn", tile.transform());
    Image& frameImage = kit::Picture(frame, "Solitaire/Sprites/PanelPlain", kTileColor);
    frameImage.type = Image::Type::Sliced;
    item->button = frame.AddComponent<Button>();
    item->button->targetGraphic = &frameImage;

    GameObject& picture = kit::Rect("goods", tile.transform(), { 0, 50 }, pictureSize);
    item->goods = &Decoration(picture, "");
    item->goods->preserveAspect = true;
    item->title = &kit::Label(kit::Rect("title", tile.transform(), { 0, -120 }, { 270, 60 }), "", 36, kInk);

    GameObject& shade = kit::Fill("bg", tile.transform());
    Decoration(shade, "Solitaire/Sprites/PanelPlain", kShade).type = Image::Type::Sliced;
    item->bg = &shade;

    GameObject& price = kit::Rect("priceBox", tile.transform(), { 0, -178 }, { 240, 64 });
    item->priceBox = &Decoration(price, "Solitaire/Sprites/ButtonBlue");
    item->priceIcon = &Decoration(kit::Rect("priceIcon", price.transform(), { -78, 0 }, { 52, 52 }), "");
    item->priceIcon->preserveAspect = true;
    item->priceText = &kit::Label(kit::Rect("priceText", price.transform(), { 24, 0 }, { 160, 60 }), "", 40);

    GameObject& corner = kit::Rect("sign", tile.transform(), { -105, 175 }, { 72, 72 });
    item->sign = &Decoration(corner, "");

    item->adSprite = Sprite("IconVideo");
    item->lockSprite = Sprite("IconLock");
    item->goldSprite = Sprite("IconGold");
    item->cashSprite = Sprite("IconCash");
    item->gemSprite = Sprite("IconAmazon");
    return *item;
}

// A box holds nothing but its tiles when it is returned. Whatever else goes in has to be added
// afterwards, or the child index would no longer match the tile index.
GameObject& BuildBox(
    std::string name, Transform& frame, size_t count, Vec2 pictureSize, StoreController* store)
{
    GameObject& box = kit::Rect(std::move(name), frame, { 0, kBoxY }, { 960, 1000 });
    for (size_t i = 0; i < count; ++i)
        BuildTile(box.transform(), i, TileCentre(i, count), pictureSize, store);
    return box;
}

// The chosen look's badge and its three places, after the tiles so that tile i is child i.
void BuildMarker(
    Transform& box, size_t count, Vec2 shift, StoreController* store, size_t firstPlace, int which)
{
    // Three places are made whatever the number of tiles. A place without a tile of its own falls
    // back to tile 0: with 2 tiles, place 2 lies on the first tile.
    for (size_t i = 0; i < 3; ++i) {
        // For the cards the offset from the tile's centre is (112, 182) - (50, 90) = (62, 92); the
        // themes pass no shift and use the corner itself.
        Vec2 corner = TileCentre(i < count ? i : 0, count) + kMarkerCorner - shift;
        GameObject& place = kit::Rect("Pos" + std::to_string(firstPlace + i), box, corner, { 1, 1 });
        if (store)
            store->Pos[firstPlace + i] = &place.transform();
    }
    // The badge itself is placed without the shift, at the corner of the first tile.
    GameObject& marker = kit::Rect("Choose", box, TileCentre(0, count) + kMarkerCorner, { 64, 64 });
    Decoration(marker, "Solitaire/Sprites/ButtonRound", kMarkerColor);
    kit::Label(kit::Fill("Text", marker.transform()), "\u2713", 44);
    if (store)
        store->Choose[static_cast<size_t>(which)] = &marker;
}

void BuildTab(ToggleGroup& group, std::string name, Vec2 centre, std::string caption, bool on)
{
    GameObject& object = kit::Rect(std::move(name), group.transform(), centre, { 300, 96 });
    Image& back = kit::Picture(object, "Solitaire/Sprites/ButtonGray");
    GameObject& check = kit::Fill("Checkmark", object.transform());
    Image& checkImage = Decoration(check, "Solitaire/Sprites/ButtonYellow");
    kit::Label(kit::Fill("Text", object.transform()), std::move(caption), 44);
    auto* toggle = object.AddComponent<Toggle>();
    toggle->targetGraphic = &back;
    toggle->graphic = &checkImage;
    // The toggle joins its group before its state is set, and the state is set without notifying,
    // so building a tab does not set off any listener.
    toggle->SetGroup(&group);
    toggle->SetIsOnWithoutNotify(on);
    // A bare button lets the automation press the tab by its name; the toggle does the work.
    object.AddComponent<Button>();
}

// Makes either the goods shop or the themes shop from the same frame, tabs and close button.
// shopType tells the component which of the two it is, and only the boxes of that kind are built
// and stored.
void BuildShopPanel(GameObject& panel, bool goodsPanel, StoreController* store)
{
    const TableManager& tables = TableManager::Instance();
    GameObject& frame = kit::Dialog(panel.transform(), kDialogSize, goodsPanel ? "SHOP" : "THEMES");
    auto* shop = panel.AddComponent<ShopPanel>();
    shop->shopType = goodsPanel ? "Goods" : "Card";

    GameObject& tabs = kit::Rect("toggleGroup", frame.transform(), { 0, kTabY }, { 960, 100 });
    auto* group = tabs.AddComponent<ToggleGroup>();
    // Both panels get all three tabs, with one switched on: Goods in the shop, Card in the themes.
    // Goods sits in the middle of the row, where it overlaps the other two, so it should be shown
    // either alone or not at all.
    BuildTab(*group, "Goods", { 0, 0 }, "GOODS", goodsPanel);
    BuildTab(*group, "Card", { -160, 0 }, "CARDS", !goodsPanel);
    BuildTab(*group, "Theme", { 160, 0 }, "TABLES", false);
    shop->toggleGroup = group;

    if (goodsPanel) {
        shop->goodsBox
            = &BuildBox("GoodsBox", frame.transform(), tables.shopGoodsBox.size(), { 170, 170 }, store);
    } else {
        GameObject& cards
            = BuildBox("CardBox", frame.transform(), tables.shopCardBox.size(), { 160, 218 }, store);
        // Cards use Pos[3] to Pos[5] and Choose[1], the tables below Pos[0] to Pos[2] and
        // Choose[0]. The ranges must stay apart, since both boxes write to the same controller.
        BuildMarker(cards.transform(), tables.shopCardBox.size(), kCardMarkerShift, store, 3, 1);
        GameObject& themes
            = BuildBox("ThemeBox", frame.transform(), tables.shopThemeBox.size(), { 140, 250 }, store);
        BuildMarker(themes.transform(), tables.shopThemeBox.size(), { 0, 0 }, store, 0, 0);
        shop->cardBox = &cards;
        shop->themeBox = &themes;
        // Both boxes start hidden because they occupy the same area; one has to be shown when the
        // panel opens or a tab is chosen.
        cards.SetActive(false);
        themes.SetActive(false);
    }
    // The centre comes out at (440, 670), so the 90 px button ends 15 px short of the dialog's
    // right and top edges.
    MakeButton("OnCloseBtn", frame.transform(), { kDialogSize.x / 2 - 60, kDialogSize.y / 2 - 60 },
        { 90, 90 }, "Solitaire/Sprites/IconClose", "", Call(shop, &ShopPanel::OnCloseBtn));
}

// The dialog hangs in a container as large as itself, apart from the panel that carries the
// component, so it can be moved or scaled while the dimming stays as it is.
void BuildRewardPopup(GameObject& panel)
{
    GameObject& container = kit::Rect("container", panel.transform(), { 0, 0 }, { 700, 640 });
    GameObject& frame = kit::Dialog(container.transform(), { 700, 640 }, "PURCHASED");
    auto* popup = panel.AddComponent<ShopRewardPanel>();
    popup->container = &container;
    popup->icon = &Decoration(kit::Rect("icon", frame.transform(), { 0, 40 }, { 220, 220 }), "");
    popup->num = &kit::Label(kit::Rect("num", frame.transform(), { 0, -120 }, { 600, 90 }), "", 64, kGold);
    // The cast makes Call keep its reference as a PiecesPanel, the type that the method is named
    // from.
    MakeButton("OnCloseBtn", frame.transform(), { 0, -240 }, { 300, 100 }, "Solitaire/Sprites/ButtonGreen",
        "OK", Call(static_cast<PiecesPanel*>(popup), &PiecesPanel::OnCloseBtn));
}

} // namespace

void BuildShop(Transform& sceneRoot)
{
    // One tile per row: the lists are read now, before the switchboard wakes up and reads them.
    (void)TableManager::Instance().Init();
    // Stays null when the scene has no StoreController. The panels are still built in full, but
    // the marker places are then not registered anywhere. The search has to come before the
    // panels, which copy this pointer into their tiles.
    StoreController* store = nullptr;
    if (GameObject* found = FindBelow(sceneRoot, "StoreController"))
        store = found->GetComponent<StoreController>();
    BuildShopPanel(kit::FeaturePanel(sceneRoot, "ShopGoodsPanel", "ShopCanvas"), true, store);
    BuildShopPanel(kit::FeaturePanel(sceneRoot, "ShopCardPanel", "ShopCanvas"), false, store);
    BuildRewardPopup(kit::FeaturePanel(sceneRoot, "ShopRewardPanel", "ShopCanvas"));
}

} // namespace scenes
