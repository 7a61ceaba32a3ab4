/*
 * Draws a shop tile and carries out a click on it, for goods, card backs and table themes. The
 * current tab in DataManager decides which list the tile's index points into, both when UpdateItem
 * draws it and when OnClickBtn handles a press. Backs and themes share one code path, told apart
 * by a ShopLook. A purchase opens a transaction, pays, grants and commits, and only then shows the
 * reward. Choosing an owned look sends an event to the connected tiles of that kind: the matching
 * one stores and applies the choice, the others drop their halo.
 */
#include "shell/ShopBoxItem.h"

#include "data/CashFormat.h"
#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/SaveManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprites.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/StoreController.h"
#include "shell/UIManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>

using namespace engine;

// The currencies a shop price can be paid in, by their code in the data tables.
struct ShopCurrency {
    int code;
    int (*balance)();
    void (*setBalance)(int);
    const char* shortMessage;
    // A pointer to member, since the sprites belong to each tile while the currency table is
    // shared by all of them.
    ShopBoxItem::SpritePtr ShopBoxItem::*icon;
};

namespace {

// Code 2 has no entry because it is kVideoCode: FindCurrency returns null for it, which callers
// take to mean that there is no balance to charge.
const ShopCurrency kCurrencies[] = {
    { 1, [] { return SaveManager::Gold(); }, [](int v) { SaveManager::Gold(v); }, "token not enough",
        &ShopBoxItem::goldSprite },
    { 3, [] { return SaveManager::GetAmazonTimes(); }, [](int v) { SaveManager::GetAmazonTimes(v); },
        "diamonds not enough", &ShopBoxItem::gemSprite },
    { 4, [] { return SaveManager::Cash(); }, [](int v) { SaveManager::Cash(v); }, "cash not enough",
        &ShopBoxItem::cashSprite },
};

constexpr int kVideoCode = 2;

const ShopCurrency* FindCurrency(int code)
{
    for (const ShopCurrency& currency : kCurrencies) {
        if (currency.code == code)
            return &currency;
    }
    return nullptr;
}

// Takes the price from its balance; a short balance tells the player and takes nothing.
bool Pay(const ShopCurrency& currency, int price)
{
    int balance = currency.balance();
    if (balance < price) {
        if (UIManager::Instance)
            UIManager::Instance->OpenTipPanel(currency.shortMessage, false);
        return false;
    }
    currency.setBalance(balance - price);
    return true;
}

// Turns a tile's index into its row, or null with a warning when the box holds more tiles than the
// list has rows. The pointer refers into the list, so it is good only while that list is
// unchanged.
const ShopDataItem* Row(const std::vector<ShopDataItem>& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Log::Warn("ShopBoxItem: tile {} has no row in its shop list ({} rows)", index, list.size());
        return nullptr;
    }
    return &list[static_cast<size_t>(index)];
}

ShopBoxItem::SpritePtr Picture(const std::string& name)
{
    return Sprites::Load("Solitaire/Sprites/" + name);
}

void Show(Image* image, bool shown)
{
    if (image)
        image->gameObject().SetActive(shown);
}

// A purchase is its payment and its goods in one commit; when the disk refuses it, neither happened,
// and the player is told so every time rather than shown a purchase that is gone at the next start.
constexpr const char* kNotSaved
    = "The purchase could not be saved: the disk refuses to write. Nothing was bought or paid.";

void TellNotSaved()
{
    if (UIManager::Instance)
        UIManager::Instance->OpenTipPanel(kNotSaved, false);
}

using Purchase = SaveManager::Transaction;
constexpr auto kPlayerIsToldHere = SaveManager::Transaction::Refusal::CallerTells;

void BuyDone(const ShopDataItem& row)
{
    DataManager::Instance().lastShopBuyItem = row;
    if (UIManager::Instance)
        UIManager::Instance->OpenShopRewardPanel();
}

} // namespace

// What differs between the card-back and the theme tab.
struct ShopLook {
    std::vector<ShopDataItem> TableManager::*list;
    std::string (*readOwned)();
    void (*writeOwned)(std::string_view);
    const char* choiceKey;
    void (*announceChoice)(const int&);
    void (StoreController::*choose)(int);
};

namespace {

// These two constants live for the whole run, which lets ClickLook keep a pointer to one until a
// video ends.
const ShopLook kCardLook { &TableManager::shopCardBox, [] { return SaveManager::OpenCardList(); },
    [](std::string_view v) { SaveManager::OpenCardList(v); }, StoreController::CARD,
    &EventUtil::Send<EventEnum::UPDATE_SELETE_SHOP_CARD_ITEM>, &StoreController::f_ChooseCard };
const ShopLook kThemeLook { &TableManager::shopThemeBox, [] { return SaveManager::OpenThemeList(); },
    [](std::string_view v) { SaveManager::OpenThemeList(v); }, StoreController::DESK,
    &EventUtil::Send<EventEnum::UPDATE_SELETE_SHOP_THEME_ITEM>, &StoreController::f_ChooseDesk };

// Every player owns the first back and theme; a list that was never written starts with it.
const std::vector<std::string> kFirstOwned { "1" };

// The owned list as stored: a compact JSON array of identifiers. A fresh install's empty list is
// replaced by the first look at once; a damaged one is read as that too but left in the store.
std::vector<std::string> ReadOwned(const ShopLook& look)
{
    std::string text = look.readOwned();
    std::vector<std::string> list;
    // With exceptions switched off, unreadable text yields a discarded value that is not an array
    // and so reaches the warning. Empty text is no array either, but it skips the warning and gets
    // the default below.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_array()) {
        for (const auto& element : parsed) {
            if (element.is_string())
                list.push_back(element.get<std::string>());
        }
    } else if (!text.empty()) {
        Log::Warn(
            "ShopBoxItem: the stored owned list '{}' is not a list of names; only the first look is owned",
            text);
        return kFirstOwned;
    }
    // An array without any string in it lands here as well: [1, 2] gives an empty list and is
    // overwritten with ["1"].
    if (list.empty()) {
        list = kFirstOwned;
        look.writeOwned(nlohmann::json(list).dump());
    }
    return list;
}

} // namespace

void ShopBoxItem::Start()
{
    // A second listener would run OnClickBtn twice for one press, so only the first Start adds it.
    if (started)
        return;
    started = true;
    if (button) {
        Ref<ShopBoxItem> self(this);
        button->onClick.AddListener([self] {
            if (ShopBoxItem* tile = self.get())
                tile->OnClickBtn();
        });
    }
}

void ShopBoxItem::UpdateItem(int i)
{
    // Stored first because the methods below look up their row with it. Each event is connected
    // once, however often the tab is refreshed.
    index = i;
    switch (DataManager::Instance().shopToggleType) {
    case ShopToggleType::Goods:
        UpdateGoods();
        break;
    case ShopToggleType::Card:
        UpdateCard();
        if (!cardChoices.IsConnected())
            cardChoices = EventUtil::Connect<EventEnum::UPDATE_SELETE_SHOP_CARD_ITEM>(
                this, &ShopBoxItem::OnUpdateSeleteShopCardItem);
        break;
    case ShopToggleType::Theme:
        UpdateTheme();
        if (!themeChoices.IsConnected())
            themeChoices = EventUtil::Connect<EventEnum::UPDATE_SELETE_SHOP_THEME_ITEM>(
                this, &ShopBoxItem::OnUpdateSeleteShopThemeItem);
        break;
    }
}

std::string ShopBoxItem::PriceLabel(int priceType, int price)
{
    if (!FindCurrency(priceType))
        return {};
    return priceType == 4 ? FormatCash(price) : ShortFloat(static_cast<float>(price));
}

ShopBoxItem::SpritePtr ShopBoxItem::GetPriceIconName(int type) const
{
    const ShopCurrency* currency = FindCurrency(type);
    return currency ? this->*currency->icon : nullptr;
}

void ShopBoxItem::ShowPrice(const ShopDataItem& row)
{
    if (priceIcon)
        priceIcon->sprite = GetPriceIconName(row.priceType);
    if (priceText)
        priceText->SetText(PriceLabel(row.priceType, row.price));
}

void ShopBoxItem::UpdateGoods()
{
    const ShopDataItem* row = Row(TableManager::Instance().shopGoodsBox, index);
    if (!row)
        return;
    if (goods)
        goods->sprite = Picture(row->smallImage);
    if (FindCurrency(row->priceType)) {
        ShowPrice(*row);
        Show(priceBox, true);
    } else {
        Show(priceBox, false);
    }
    if (title)
        title->SetText(row->title);
    Show(halo, false);
    Show(sign, false);
    if (bg)
        bg->SetActive(false);
}

void ShopBoxItem::UpdateCard()
{
    UpdateLook(kCardLook);
}

void ShopBoxItem::UpdateTheme()
{
    UpdateLook(kThemeLook);
}

void ShopBoxItem::UpdateLook(const ShopLook& look)
{
    const ShopDataItem* row = Row(TableManager::Instance().*look.list, index);
    if (!row)
        return;
    openList = ReadOwned(look);
    // A look is open when it is free, when it is the first tile, or when its identifier is in the
    // owned list. The index test keeps the first look open whatever its price says.
    isOpen = row->price == 0 || index == 0
        || std::find(openList.begin(), openList.end(), row->goods) != openList.end();
    // The default of 0 makes the first look the chosen one until a choice is stored.
    isSelete = PlayerPrefs::Store().GetInt(look.choiceKey, 0) == index;
    if (goods)
        goods->sprite = Picture(row->smallImage);
    if (title)
        title->SetText(row->title);
    // An open look shows neither sign nor price, a balance currency shows the lock with the price,
    // and other codes show the ad sign alone. A locked row with price 500 gets the lock under code
    // 1 but the ad sign under code 2.
    if (isOpen) {
        Show(sign, false);
        Show(priceBox, false);
    } else if (FindCurrency(row->priceType)) {
        ShowPrice(*row);
        Show(priceBox, true);
        if (sign)
            sign->sprite = lockSprite;
        Show(sign, true);
    } else {
        if (sign)
            sign->sprite = adSprite;
        Show(sign, true);
        Show(priceBox, false);
    }
    if (bg)
        bg->SetActive(!isOpen);
    Show(halo, isSelete);
}

void ShopBoxItem::OnClickBtn()
{
    // The tab is read at the time of the press, so it must still name the box this tile sits in;
    // ShopPanel sets it before refreshing its tiles.
    switch (DataManager::Instance().shopToggleType) {
    case ShopToggleType::Goods:
        OnClickGoods();
        break;
    case ShopToggleType::Card:
        OnClickCard();
        break;
    case ShopToggleType::Theme:
        OnClickTheme();
        break;
    }
}

void ShopBoxItem::OnClickGoods()
{
    const ShopDataItem* found = Row(TableManager::Instance().shopGoodsBox, index);
    if (!found)
        return;
    // The row is copied: the tip dialog and the pop-up below must not see a list that moved.
    const ShopDataItem row = *found;
    const ShopCurrency* currency = FindCurrency(row.priceType);
    if (!currency)
        return;
    // Opened before Pay so that the price and the goods fall into the same commit; a failed Pay
    // returns before anything is changed.
    Purchase purchase(kPlayerIsToldHere);
    if (!Pay(*currency, row.price))
        return;
    DataManager& economy = DataManager::Instance();
    if (row.goods == "pointHint")
        economy.AddHeldPointHintTimes(row.goodsNum);
    else if (row.goods == "undo")
        economy.AddHeldUndoTimes(row.goodsNum);
    else if (row.goods == "gold")
        (void)SaveManager::AddToBalance(TYPE::Gold, row.goodsNum);
    else
        Log::Warn("ShopBoxItem: the goods '{}' grant nothing", row.goods);
    if (!purchase.Commit()) {
        TellNotSaved();
        return;
    }
    BuyDone(row);
}

void ShopBoxItem::OnClickCard()
{
    ClickLook(kCardLook);
}

void ShopBoxItem::OnClickTheme()
{
    ClickLook(kThemeLook);
}

void ShopBoxItem::ClickLook(const ShopLook& look)
{
    if (isSelete)
        return;
    // Buying and choosing are separate presses: this branch runs only for a look that is already
    // open. The announcement reaches this tile's own handler too, which does the storing and
    // applying.
    if (isOpen) {
        isSelete = true;
        look.announceChoice(index);
        return;
    }
    const ShopDataItem* row = Row(TableManager::Instance().*look.list, index);
    if (!row)
        return;
    if (const ShopCurrency* currency = FindCurrency(row->priceType)) {
        GetOpenLook(look, currency);
        return;
    }
    if (row->priceType != kVideoCode || !ShowRewardedAdHook)
        return;
    // By the time the video reports back, the tile may be gone or the look already opened; the
    // callback checks for both, and an unearned reward opens nothing.
    Ref<ShopBoxItem> self(this);
    const ShopLook* which = &look;
    ShowRewardedAdHook([self, which](bool earned) {
        if (ShopBoxItem* tile = self.get(); tile && earned && !tile->isOpen)
            tile->GetOpenLook(*which);
    });
}

void ShopBoxItem::GetOpenCard()
{
    GetOpenLook(kCardLook);
}

void ShopBoxItem::GetOpenTheme()
{
    GetOpenLook(kThemeLook);
}

void ShopBoxItem::GetOpenLook(const ShopLook& look, const ShopCurrency* payWith)
{
    const ShopDataItem* row = Row(TableManager::Instance().*look.list, index);
    if (!row)
        return;
    // The purchase, with its payment when there is one, is stored before the pop-up tells the
    // player about it.
    Purchase purchase(kPlayerIsToldHere);
    if (payWith && !Pay(*payWith, row->price))
        return;
    // Read again from the store instead of using openList, which dates from this tile's last
    // refresh. If two tiles were drawn with ["1"] and look "2" is bought first, buying "3" from
    // the stale copy would write ["1","3"] and lose "2".
    std::vector<std::string> owned = ReadOwned(look);
    if (std::find(owned.begin(), owned.end(), row->goods) == owned.end())
        owned.push_back(row->goods);
    look.writeOwned(nlohmann::json(owned).dump());
    if (!purchase.Commit()) {
        TellNotSaved();
        return;
    }
    // The tile changes only after the commit, so a refused save leaves it locked. The halo stays
    // as it was, because buying does not choose the look.
    isOpen = true;
    openList = std::move(owned);
    BuyDone(*row);
    Show(sign, false);
    Show(priceBox, false);
    if (bg)
        bg->SetActive(false);
}

void ShopBoxItem::OnUpdateSeleteShopCardItem(int obj)
{
    OnSeleteLook(kCardLook, obj);
}

void ShopBoxItem::OnUpdateSeleteShopThemeItem(int obj)
{
    OnSeleteLook(kThemeLook, obj);
}

void ShopBoxItem::OnSeleteLook(const ShopLook& look, int chosen)
{
    // With index 2 announced, tile 2 saves 2 and applies it, while the other connected tiles clear
    // their flag. Without a store the choice is still saved, just not applied here.
    if (chosen == index) {
        isSelete = true;
        PlayerPrefs::Store().SetInt(look.choiceKey, index);
        PlayerPrefs::Store().Flush();
        if (StoreController* target = store.get())
            (target->*look.choose)(index);
    } else {
        isSelete = false;
    }
    Show(halo, isSelete);
}
