/*
 * Covers the shop's tiles and the markers of the chosen desk and card. Tests put rows straight
 * into the TableManager's shop tables, pick a tab through DataManager, let a tile show one row and
 * then tap it. Results are read from the wallet, the tile's parts and the in-memory store, whose
 * flush count and switchable flush failure show whether a purchase is stored as a whole or not at
 * all.
 */
#include "ShellTestSupport.h"
#include "data/DataManager.h"
#include "data/SaveManager.h"
#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ShopBoxItem.h"
#include "shell/StoreController.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;

std::shared_ptr<engine::Sprite> Named(const std::string& name)
{
    return engine::Sprites::FromTexture(engine::Sprites::WhiteTexture(), name);
}

// Only the id, goods, price type and price vary between rows; the remaining columns are fixed
// filler.
ShopDataItem Row(int id, std::string goods, int priceType, int price)
{
    return ShopDataItem { id, "IconGold", "IconGold", std::move(goods), 5, "row", priceType, price };
}

engine::Image& Part(GameObject& tile, const std::string& name)
{
    return *GameObject::Create(name, &tile.transform())->AddComponent<engine::Image>();
}

// A tile with every part it shows, outside any panel.
ShopBoxItem& MakeTile()
{
    GameObject* tile = GameObject::Create("Tile");
    auto* item = tile->AddComponent<ShopBoxItem>();
    item->goods = &Part(*tile, "goods");
    item->sign = &Part(*tile, "sign");
    item->halo = &Part(*tile, "halo");
    item->priceBox = &Part(*tile, "priceBox");
    item->priceIcon = &Part(item->priceBox->gameObject(), "priceIcon");
    item->priceText
        = GameObject::Create("priceText", &item->priceBox->transform())->AddComponent<engine::Text>();
    item->bg = GameObject::Create("bg", &tile->transform());
    item->adSprite = Named("video");
    item->lockSprite = Named("lock");
    item->goldSprite = Named("gold");
    item->cashSprite = Named("cash");
    item->gemSprite = Named("gem");
    return *item;
}

} // namespace

class ShopUnitTest : public ShellTest { };

TEST_F(ShopUnitTest, StoreController_MarkerGoesToItsChoicesPlaceAndStoresTheTrueIndex)
{
    // This local hides the fixture's store, so the MemoryStore is reached through this->store
    // below.
    auto* store = GameObject::Create("StoreController")->AddComponent<StoreController>();
    for (auto& marker : store->Choose)
        marker = GameObject::Create("Choose");
    for (size_t i = 0; i < store->Pos.size(); ++i) {
        store->Pos[i] = &GameObject::Create("Pos" + std::to_string(i))->transform();
        // Each place gets its own x, so a marker sent to the wrong one is noticed.
        store->Pos[i]->SetLocalPosition({ 100.0f * static_cast<float>(i), 7, 0 });
    }
    struct Case {
        int choice;
        size_t place;
    };
    // Choices 3 and 9 have no place of their own and fall back to the first, but the number stored
    // is still the real choice and not the fallback.
    for (Case c : { Case { 0, 0 }, Case { 1, 1 }, Case { 2, 2 }, Case { 3, 0 }, Case { 9, 0 } }) {
        SCOPED_TRACE(c.choice);
        store->f_ChooseDesk(c.choice);
        store->f_ChooseCard(c.choice);
        EXPECT_EQ(store->Choose[0]->transform().LocalPosition(), store->Pos[c.place]->LocalPosition());
        const engine::Vec3 shift { 50, 90, 0 };
        // The card places follow the three desk places and carry a fixed shift. Choice 2 uses
        // Pos[5] at (500, 7), which puts the marker at (550, 97).
        EXPECT_EQ(
            store->Choose[1]->transform().LocalPosition(), store->Pos[3 + c.place]->LocalPosition() + shift);
        EXPECT_EQ(this->store->GetInt("DESK"), c.choice);
        EXPECT_EQ(this->store->GetInt("CARD"), c.choice);
    }
}

TEST_F(ShopUnitTest, ShopBoxItem_CodeThatCannotBePaidShowsNoPriceAndATapDoesNothing)
{
    TableManager& tables = TableManager::Instance();
    // Price type 7 is the code that cannot be paid. The 1000 gold below would cover the price of
    // 10, so an unchanged balance comes from the code and not from a lack of money.
    tables.shopGoodsBox = { Row(1, "gold", 7, 10) };
    tables.shopCardBox = { Row(1, "1", 1, 0), Row(2, "2", 7, 10) };
    SaveManager::Gold(1000);
    int videos = 0;
    ShopBoxItem& tile = MakeTile();
    // Reports success at once, so a tile that mistook the code for a video price would open during
    // the tap.
    tile.ShowRewardedAdHook = [&videos](const std::function<void(bool)>& done) {
        ++videos;
        done(true);
    };

    // UpdateItem takes its row from the table of the current tab, so the tab has to be set first.
    DataManager::Instance().shopToggleType = ShopToggleType::Goods;
    tile.UpdateItem(0);
    EXPECT_FALSE(tile.priceBox->gameObject().ActiveSelf());
    tile.OnClickBtn();
    EXPECT_EQ(SaveManager::Gold(), 1000);
    EXPECT_FALSE(DataManager::Instance().lastShopBuyItem);

    DataManager::Instance().shopToggleType = ShopToggleType::Card;
    // The argument is a position in the table, counted from zero: 1 is the row with id 2.
    tile.UpdateItem(1);
    EXPECT_FALSE(tile.isOpen);
    EXPECT_TRUE(tile.sign->gameObject().ActiveSelf());
    EXPECT_EQ(tile.sign->sprite, tile.adSprite) << "shown like a video price";
    EXPECT_FALSE(tile.priceBox->gameObject().ActiveSelf());
    tile.OnClickBtn();
    EXPECT_EQ(videos, 0) << "only the video code asks for a video";
    EXPECT_FALSE(tile.isOpen);
    EXPECT_EQ(SaveManager::OpenCardList(), "[\"1\"]");
}

TEST_F(ShopUnitTest, ShopBoxItem_PriceLabelShowsCashInHundredths)
{
    struct Case {
        int priceType;
        int price;
        const char* label;
    };
    // Type 4 prices are in hundredths, and a trailing zero is dropped: 199 becomes 1.99 and 250
    // becomes 2.5. Types 1 and 3 print the number as it is, while 2 and 0 give an empty label
    // whatever the price.
    for (Case c : { Case { 1, 500, "500" }, Case { 3, 10, "10" }, Case { 4, 199, "1.99" },
             Case { 4, 250, "2.5" }, Case { 2, 1, "" }, Case { 0, 5, "" } })
        EXPECT_EQ(ShopBoxItem::PriceLabel(c.priceType, c.price), c.label) << c.priceType << " " << c.price;
}

namespace {

// One purchase of each kind the shop sells: goods paid from each balance, a card back and a theme.
struct PurchaseCase {
    const char* name;
    ShopToggleType tab;
    // Position in the tab's table, counted from zero.
    int tile;
    // The store entry the price is taken from; goodsKey is the one the purchase is written to.
    const char* balanceKey;
    const char* goodsKey;
};

const PurchaseCase kPurchases[] = {
    { "hints for gold", ShopToggleType::Goods, 0, "SO_Gold", "SO_HeldPointHintTimes_Key" },
    { "undos for tokens", ShopToggleType::Goods, 1, "SO_GetAmazonTimes", "SO_HeldUndoTimes_Key" },
    { "gold for cash", ShopToggleType::Goods, 2, "SO_Cash", "SO_Gold" },
    { "card back for gold", ShopToggleType::Card, 1, "SO_Gold", "SO_OpenCardList_Key" },
    { "theme for cash", ShopToggleType::Theme, 2, "SO_Cash", "SO_OpenThemeList_Key" },
};

class ShopPurchaseTest : public ShellTest {
protected:
    ShopPurchaseTest()
    {
        TableManager& tables = TableManager::Instance();
        tables.shopGoodsBox = { Row(1, "pointHint", 1, 500), Row(2, "undo", 3, 10), Row(3, "gold", 4, 199) };
        tables.shopCardBox = { Row(1, "1", 1, 0), Row(2, "2", 1, 2000), Row(3, "3", 4, 99) };
        tables.shopThemeBox = { Row(1, "1", 1, 0), Row(2, "2", 1, 2000), Row(3, "3", 4, 99) };
        // 9000 covers the dearest row, 2000, so no purchase here fails for want of money.
        for (const char* key : { "SO_Gold", "SO_GetAmazonTimes", "SO_Cash" })
            store->SetInt(key, 9000);
        // Only the first card back and theme start open, so the tiles at 1 and 2 are still there
        // to buy.
        store->SetString("SO_OpenCardList_Key", "[\"1\"]");
        store->SetString("SO_OpenThemeList_Key", "[\"1\"]");
        // Commits the setup, so the flushes and pending changes seen later belong to the purchase
        // alone.
        store->Flush();
    }

    ShopBoxItem& Showing(const PurchaseCase& c)
    {
        DataManager::Instance().shopToggleType = c.tab;
        ShopBoxItem& tile = MakeTile();
        tile.UpdateItem(c.tile);
        return tile;
    }
};

} // namespace

// A kill or a power cut can fall between two commits, so the price and the goods go in one.
TEST_F(ShopPurchaseTest, ShopBoxItem_PaymentAndGoodsAreOneCommit)
{
    for (const PurchaseCase& c : kPurchases) {
        SCOPED_TRACE(c.name);
        ShopBoxItem& tile = Showing(c);
        auto before = store->Entries();
        int flushes = store->FlushCount();

        tile.OnClickBtn();

        // Exactly one more flush: two would mean that the price and the goods were stored apart,
        // none that nothing was stored yet.
        EXPECT_EQ(store->FlushCount(), flushes + 1);
        EXPECT_FALSE(store->HasUnflushedChanges());
        EXPECT_NE(store->GetInt(c.balanceKey), 9000) << "paid";
        EXPECT_NE(store->Entries(), before);
        EXPECT_TRUE(store->HasKey(c.goodsKey));
        EXPECT_TRUE(DataManager::Instance().lastShopBuyItem);
        // Cleared by hand, so that the next case cannot pass on this one's purchase.
        DataManager::Instance().lastShopBuyItem.reset();
    }
}

TEST_F(ShopPurchaseTest, ShopBoxItem_PurchaseTheDiskRefusesChangesNothingAndShowsNothingBought)
{
    DataManager& economy = DataManager::Instance();
    for (const PurchaseCase& c : kPurchases) {
        SCOPED_TRACE(c.name);
        ShopBoxItem& tile = Showing(c);
        // Taken after the tile is shown and before flushing starts to fail, so a difference can
        // only come from the taps.
        auto before = store->Entries();
        store->SetFlushFails(true);
        // Every time, not only the first: the second try is refused the same way.
        for (int attempt = 0; attempt < 2; ++attempt) {
            tile.OnClickBtn();
            // The entries in memory have to be put back as well. Otherwise a later flush that
            // succeeds would store the refused purchase.
            EXPECT_EQ(store->Entries(), before);
            EXPECT_FALSE(economy.lastShopBuyItem) << "no pop-up shows goods that were not stored";
            // The economy's own counts have to agree with the restored store, so neither hints nor
            // undos may have been added.
            EXPECT_EQ(economy.pointHintTimes(), 0);
            EXPECT_EQ(economy.undoTimes(), 0);
            EXPECT_FALSE(tile.isOpen);
        }
        store->SetFlushFails(false);
    }
}
