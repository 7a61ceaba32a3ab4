/*
 * Builds the shop part of the game's JSON snapshot from the panels on screen, the stored purchases
 * and the card table. Shop() fetches the shared managers and the preference store, then passes a
 * panel to Panel(), which goes down through Box() and Tile() to the single offer. Look() reports
 * the look in use on the table, so a stored choice can be held against the visible one. A missing
 * panel, sprite or stored key is written as null.
 */
#include "app/GameObserver.h"
#include "data/DataManager.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "shell/ShopBoxItem.h"
#include "shell/ShopPanel.h"
#include "shell/ShopRewardPanel.h"
#include "shell/StoreController.h"
#include "shell/UIManager.h"
#include "table/Card.h"
#include "table/CardController.h"

#include <set>
#include <string>

namespace app {

using nlohmann::ordered_json;

namespace {

// The order is shared by two users: Panel() pairs it with its goods, card and theme boxes, and
// Shop() indexes it with the number of shopToggleType. That number must stay within 0 to 2, and a
// new tab needs its name at the matching position.
constexpr const char* kTabNames[] = { "Goods", "Card", "Theme" };

// A picture by its name in the assets ("CardBack2"), null when there is none.
ordered_json PictureName(const engine::Image* image)
{
    if (!image || !image->sprite)
        return nullptr;
    const std::string& path = image->sprite->name;
    // Cuts the folders off: "cards/backs/CardBack2" gives "CardBack2", and a name without a slash
    // is kept whole.
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Shown(const engine::Image* image)
{
    return image && image->gameObject().ActiveInHierarchy();
}

ordered_json Sign(const ShopBoxItem& tile)
{
    // The missing sprite is ruled out before the comparisons, since a tile with no lockSprite
    // would otherwise match an empty sign and report "lock".
    if (!Shown(tile.sign) || !tile.sign->sprite)
        return nullptr;
    if (tile.sign->sprite == tile.lockSprite)
        return "lock";
    if (tile.sign->sprite == tile.adSprite)
        return "video";
    return PictureName(tile.sign);
}

ordered_json Tile(const ShopBoxItem& tile)
{
    // Text and icon of a hidden price box are written as null, so a leftover price is not taken
    // for one on show.
    bool priceShown = Shown(tile.priceBox);
    return {
        { "index", tile.index },
        { "title", tile.title ? tile.title->GetText() : std::string() },
        { "owned", tile.isOpen },
        { "chosen", tile.isSelete },
        { "halo", Shown(tile.halo) },
        { "locked", tile.bg && tile.bg->ActiveInHierarchy() },
        { "sign", Sign(tile) },
        { "priceText",
            priceShown && tile.priceText ? ordered_json(tile.priceText->GetText()) : ordered_json(nullptr) },
        { "priceIcon", priceShown ? PictureName(tile.priceIcon) : ordered_json(nullptr) },
        { "picture", PictureName(tile.goods) },
    };
}

ordered_json Box(const engine::GameObject* box)
{
    if (!box)
        return nullptr;
    ordered_json tiles = ordered_json::array();
    // Direct children are searched, not deeper ones, and a child without a ShopBoxItem is skipped.
    // Position in the list can therefore differ from position among the children.
    for (const engine::Transform* child : box->transform().Children()) {
        if (const auto* tile = child->gameObject().GetComponent<ShopBoxItem>())
            tiles.push_back(Tile(*tile));
    }
    return { { "shown", box->ActiveInHierarchy() }, { "tiles", std::move(tiles) } };
}

ordered_json Panel(const engine::GameObject* object)
{
    const ShopPanel* shop = object ? object->GetComponent<ShopPanel>() : nullptr;
    if (!shop)
        return nullptr;
    ordered_json tabs = ordered_json::object();
    if (shop->toggleGroup) {
        for (const engine::Transform* child : shop->toggleGroup->transform().Children()) {
            if (const auto* toggle = child->gameObject().GetComponent<engine::Toggle>())
                tabs[child->gameObject().Name()]
                    = { { "shown", child->gameObject().ActiveInHierarchy() }, { "isOn", toggle->IsOn() } };
        }
    }
    const engine::GameObject* boxes[] = { shop->goodsBox, shop->cardBox, shop->themeBox };
    ordered_json shownTab = nullptr;
    ordered_json boxParts = ordered_json::object();
    for (size_t i = 0; i < 3; ++i) {
        if (!boxes[i])
            continue;
        // With two boxes active the later one names the tab; with none the tab stays null. A box
        // that does not exist is left out of the map altogether.
        if (boxes[i]->ActiveInHierarchy())
            shownTab = kTabNames[i];
        boxParts[kTabNames[i]] = Box(boxes[i]);
    }
    return { { "shown", object->ActiveInHierarchy() }, { "shopType", shop->shopType }, { "tab", shownTab },
        { "tabs", std::move(tabs) }, { "boxes", std::move(boxParts) } };
}

// The owned list as stored, read as a list when it is one.
ordered_json OwnedList(const std::string& text)
{
    // The last argument turns exceptions off, so broken text gives a discarded value, which is no
    // array. "[1,2]" comes back as a list, while "5" and "[1," both come back as null.
    auto parsed = ordered_json::parse(text, nullptr, false);
    return parsed.is_array() ? parsed : ordered_json(nullptr);
}

// Which of the three places a marker stands on; null when it stands on none.
ordered_json MarkerPlace(const StoreController& store, size_t marker, size_t firstPlace, engine::Vec3 shift)
{
    const engine::GameObject* object = store.Choose[marker];
    if (!object)
        return nullptr;
    engine::Vec3 at = object->transform().LocalPosition();
    for (size_t i = 0; i < 3; ++i) {
        const engine::Transform* place = store.Pos[firstPlace + i];
        if (!place)
            continue;
        // The shift is where the marker sits relative to its place: with a shift of (50, 90), a
        // place at (100, 200) expects the marker at (150, 290).
        engine::Vec3 d = place->LocalPosition() + shift - at;
        // The limit is squared, so the marker must lie less than 0.5 units away. An offset of
        // (0.3, 0.3) gives 0.18 and matches, one of (0.5, 0) gives 0.25 and does not. Depth is
        // ignored.
        if (d.x * d.x + d.y * d.y < 0.25f)
            return i;
    }
    return nullptr;
}

// What the table shows of the chosen look: its background, the stock button and the backs of the
// face-down tableau cards other than the special one.
ordered_json Look(const StoreController* store)
{
    const CardController* table = CardController::instance.get();
    if (!store || !table)
        return nullptr;
    ordered_json background = nullptr;
    if (store->BG916)
        background = PictureName(store->BG916->GetComponent<engine::Image>());
    std::set<std::string> backs;
    for (const auto& column : table->horizontal) {
        for (const Card* card : column) {
            if (card->isBack && !card->isSpecialCard) {
                // A face-down card without a picture adds an empty name instead of being dropped,
                // so it still shows up in the result.
                ordered_json name = PictureName(card->image);
                backs.insert(name.is_string() ? name.get<std::string>() : std::string());
            }
        }
    }
    // BackOfCard is written with its full name, not cut by PictureName(). The desk marker is
    // matched against Pos 0 to 2 and the card marker against Pos 3 to 5, the latter with a shift.
    return { { "background", background }, { "stock", PictureName(table->StockImage()) },
        { "faceDownBacks", backs },
        { "BackOfCard", store->BackOfCard ? ordered_json(store->BackOfCard->name) : ordered_json(nullptr) },
        { "deskMarker", MarkerPlace(*store, 0, 0, { 0, 0, 0 }) },
        { "cardMarker", MarkerPlace(*store, 1, 3, { 50, 90, 0 }) } };
}

} // namespace

ordered_json GameObserver::Shop() const
{
    const DataManager& economy = DataManager::Instance();
    const UIManager* board = UIManager::Instance.get();
    ordered_json bought = nullptr;
    if (economy.lastShopBuyItem)
        bought = { { "id", economy.lastShopBuyItem->id }, { "goods", economy.lastShopBuyItem->goods },
            { "goodsNum", economy.lastShopBuyItem->goodsNum } };
    ordered_json reward = nullptr;
    if (board && board->ShopRewardPanel.get()) {
        if (const auto* popup = board->ShopRewardPanel.get()->GetComponent<ShopRewardPanel>())
            reward = { { "shown", popup->gameObject().ActiveInHierarchy() },
                { "num", popup->num ? ordered_json(popup->num->GetText()) : ordered_json(nullptr) },
                { "icon", PictureName(popup->icon) } };
    }
    engine::KeyValueStore& store = engine::PlayerPrefs::Store();
    // HasKey separates a choice that is not stored, written as null, from a stored number such as
    // 0.
    return {
        { "shopToggleType", kTabNames[static_cast<int>(economy.shopToggleType)] },
        { "lastShopBuyItem", bought },
        { "OpenCardList", OwnedList(SaveManager::OpenCardList()) },
        { "OpenThemeList", OwnedList(SaveManager::OpenThemeList()) },
        { "CARD",
            store.HasKey(StoreController::CARD) ? ordered_json(store.GetInt(StoreController::CARD))
                                                : ordered_json(nullptr) },
        { "DESK",
            store.HasKey(StoreController::DESK) ? ordered_json(store.GetInt(StoreController::DESK))
                                                : ordered_json(nullptr) },
        { "ShopGoodsPanel", Panel(board ? board->ShopGoodsPanel.get() : nullptr) },
        { "ShopCardPanel", Panel(board ? board->ShopCardPanel.get() : nullptr) },
        { "ShopRewardPanel", reward },
        { "look", Look(FindComponent<StoreController>()) },
    };
}

} // namespace app
