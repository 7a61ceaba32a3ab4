/*
 * Drives the game's shop with JSON commands and checks the state it reports back: prices,
 * balances, owned and chosen looks, pop-ups and tips. Tests on the Shop fixture run the game in
 * this process through a GameSession; they put amounts straight into the store, press buttons by
 * path, let game time pass and compare the next state reply. Two tests do without the fixture. One
 * builds a host on altered copies of the data tables and expects start-up to fail; the other kills
 * a separate game process after a purchase and reads the same data folder with a second one.
 */
#include "GameProcess.h"
#include "GameSession.h"
#include "app/GameHost.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using nlohmann::json;

namespace {

// Start-up on a changed copy of the assets is checked on the host itself, which must refuse it.
app::GameHost::Options Options(const std::filesystem::path& assets)
{
    app::GameHost::Options options;
    options.headless = true;
    options.memoryStore = true;
    options.assetsDir = assets;
    // The default configuration still comes from the source tree, so the assets folder is the only
    // input a caller can vary.
    options.defaultConfig = std::filesystem::path(Env("LK_SOURCE")) / "config/default.json";
    options.dataDir = ::testing::TempDir();
    options.logLevel = "warn";
    options.seed = 7;
    return options;
}

} // namespace

// A returning player at the table with the shop's panels; each test starts with a fresh store.
class Shop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The true asks for a store in memory, which the full-disk test relies on when it casts
        // the store to MemoryStore.
        GameSession::Options options = GameSession::Fresh(7, true, ::testing::TempDir());
        session = std::make_unique<GameSession>(options);
        ASSERT_TRUE(session->Started());
        // Stored before the waits below, so that start-up runs on with the privacy key already
        // set. Rewarded videos are set to be earned by default; a test that needs a skipped one
        // changes that itself.
        Do({ { "op", "set_store" }, { "key", "SO_PrivacyPanel_Key" }, { "int", 1 } });
        Do({ { "op", "ads" }, { "rewarded", "earn" }, { "video_s", 1 } });
        // The two waits add up to 8.6 s, the same start-up time the kill test spends in a single
        // wait.
        Wait(2.1);
        Wait(6.5);
    }
    void TearDown() override { session.reset(); }

    json Do(const json& command) { return session->Do(command); }
    void Wait(double s) { Do({ { "op", "wait" }, { "s", s } }); }
    void Press(const std::string& button)
    {
        // The reply is dropped, so a test judges a press by the state it reads afterwards. The 0.1
        // s lets the press take effect before reward offers are declined.
        Do({ { "op", "press" }, { "button", button } });
        Wait(0.1);
        session->DeclineRewardOffers();
    }
    void SetStore(const std::string& key, int value)
    {
        Do({ { "op", "set_store" }, { "key", key }, { "int", value } });
    }
    // The pop-up slides in from below the screen before its button can be reached.
    void ClosePopup()
    {
        Wait(0.6);
        Press("ShopRewardPanel/OnCloseBtn");
    }
    // Each call returns a new snapshot. A json kept from before a press does not follow the game,
    // which is why tests read it again after acting.
    json State() { return Do({ { "op", "state" } }); }
    json ShopState() { return State()["economy"]["shop"]; }

    void OpenGoods() { Press("OpenShopGoodsPanelBtn"); }
    void OpenLooks()
    {
        Press("btn_Setting");
        Press("SettingPanel/OnThemeBtn");
    }
    // The index counts from 0 while the stored ids count from 1: tile 1 of the card tab is id "2"
    // in OpenCardList.
    json Tile(const json& shop, const std::string& panel, const std::string& tab, int i)
    {
        return shop[panel]["boxes"][tab]["tiles"][i];
    }

    // Reset in TearDown, so one test's game is gone before the next test's SetUp starts another.
    std::unique_ptr<GameSession> session;
};

TEST_F(Shop, Shop_FreshInstallOwnsAndShowsTheFirstLooks)
{
    json shop = ShopState();
    EXPECT_EQ(shop["CARD"], 0);
    EXPECT_EQ(shop["DESK"], 0);
    EXPECT_EQ(shop["look"]["background"], "Table1");
    EXPECT_EQ(shop["look"]["stock"], "CardBack1");
    // A single name in the list means the face-down cards all show the same back.
    EXPECT_EQ(shop["look"]["faceDownBacks"], json::array({ "CardBack1" }));

    OpenLooks();
    shop = ShopState();
    EXPECT_TRUE(State()["panels"]["ShopCardPanel"]);
    EXPECT_EQ(shop["shopToggleType"], "Card");
    EXPECT_EQ(shop["ShopCardPanel"]["tab"], "Card");
    EXPECT_EQ(shop["OpenCardList"], json::array({ "1" }));
    // A key that is absent passes this check as well as one that is null, because operator[] on a
    // non-const json object inserts a null for it.
    EXPECT_EQ(shop["OpenThemeList"], nullptr) << "the theme tab has not been refreshed yet";
    EXPECT_FALSE(shop["ShopCardPanel"]["tabs"]["Goods"]["shown"]);
    EXPECT_TRUE(shop["ShopCardPanel"]["tabs"]["Theme"]["shown"]);
    json first = Tile(shop, "ShopCardPanel", "Card", 0);
    EXPECT_TRUE(first["owned"]);
    EXPECT_TRUE(first["chosen"]);
    EXPECT_TRUE(first["halo"]);
    EXPECT_FALSE(first["locked"]);
    json gold = Tile(shop, "ShopCardPanel", "Card", 1);
    EXPECT_FALSE(gold["owned"]);
    EXPECT_EQ(gold["sign"], "lock");
    EXPECT_EQ(gold["priceText"], "2000");
    EXPECT_EQ(gold["priceIcon"], "IconGold");
    // A back priced in a video carries the video sign in place of the lock and has no price text.
    json video = Tile(shop, "ShopCardPanel", "Card", 2);
    EXPECT_EQ(video["sign"], "video");
    EXPECT_EQ(video["priceText"], nullptr);

    Press("ShopCardPanel/Theme");
    shop = ShopState();
    EXPECT_EQ(shop["shopToggleType"], "Theme");
    EXPECT_EQ(shop["ShopCardPanel"]["tab"], "Theme");
    EXPECT_EQ(shop["OpenThemeList"], json::array({ "1" }));
    EXPECT_TRUE(Tile(shop, "ShopCardPanel", "Theme", 0)["halo"]);
    // The store holds the list as text, so this compares exact characters, and a space after a
    // comma or bracket would fail it.
    EXPECT_EQ(State()["store"]["SO_OpenThemeList_Key"], "[\"1\"]") << "stored at once, compact";
}

TEST_F(Shop, Shop_GoodsArePaidFromTheirBalance)
{
    struct Case {
        const char* name;
        const char* balanceKey;
        int balance;
        int tile;
        const char* priceText;
        const char* icon;
        int balanceAfter;
        const char* message; // null when the purchase goes through
    };
    // Each currency is tried at exactly the price and at one unit less. Cash is stored in cents:
    // 199 pays a price shown as 1.99 and leaves 0, while 198 is refused and stays 198.
    const Case cases[] = {
        { "gold, exactly enough", "SO_Gold", 500, 0, "500", "IconGold", 0, nullptr },
        { "gold, one short", "SO_Gold", 499, 1, "500", "IconGold", 499, "token not enough" },
        { "tokens, exactly enough", "SO_GetAmazonTimes", 10, 2, "10", "IconAmazon", 0, nullptr },
        { "tokens, one short", "SO_GetAmazonTimes", 9, 3, "10", "IconAmazon", 9, "diamonds not enough" },
        { "cash, exactly enough", "SO_Cash", 199, 4, "1.99", "IconCash", 0, nullptr },
        { "cash, one short", "SO_Cash", 198, 4, "1.99", "IconCash", 198, "cash not enough" },
    };
    OpenGoods();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one session, so gold left by an earlier case (499 after the second) is
        // cleared first. The order matters: for the gold cases the next line writes the same key
        // again with the real balance.
        SetStore("SO_Gold", 0);
        SetStore(c.balanceKey, c.balance);
        json before = State();
        json tile = Tile(before["economy"]["shop"], "ShopGoodsPanel", "Goods", c.tile);
        EXPECT_EQ(tile["priceText"], c.priceText);
        EXPECT_EQ(tile["priceIcon"], c.icon);

        Press("GoodsBox/Tile" + std::to_string(c.tile) + "/OnClickBtn");
        json after = State();
        EXPECT_EQ(after["store"][c.balanceKey], c.balanceAfter);
        if (c.message) {
            EXPECT_TRUE(after["tip"]["shown"]);
            EXPECT_EQ(after["tip"]["text"], c.message);
            EXPECT_EQ(after["tip"]["ok"], "OK");
            EXPECT_FALSE(after["panels"]["ShopRewardPanel"]);
            // A refused purchase must leave the hints and undos as they were, not only the
            // balance.
            EXPECT_EQ(after["economy"]["pointHintTimes"], before["economy"]["pointHintTimes"]);
            EXPECT_EQ(after["economy"]["undoTimes"], before["economy"]["undoTimes"]);
            Press("TipPanel/okBtn");
        } else {
            EXPECT_TRUE(after["panels"]["ShopRewardPanel"]);
            // The expected amount is taken from the item the shop says it sold last, so the check
            // holds for whichever tile the case buys.
            EXPECT_EQ(after["economy"]["shop"]["ShopRewardPanel"]["num"],
                "+" + std::to_string(after["economy"]["shop"]["lastShopBuyItem"]["goodsNum"].get<int>()));
            ClosePopup();
            EXPECT_FALSE(State()["panels"]["ShopRewardPanel"]);
        }
    }
}

TEST_F(Shop, Shop_GoodsGrantHintsUndosAndGold)
{
    OpenGoods();
    SetStore("SO_Gold", 500);
    // Grants are measured against the count read just before the purchase, so the test does not
    // depend on how many hints a new player starts with.
    int hints = State()["economy"]["pointHintTimes"];
    Press("GoodsBox/Tile0/OnClickBtn");
    json state = State();
    EXPECT_EQ(state["economy"]["pointHintTimes"], hints + 5);
    EXPECT_EQ(state["economy"]["shop"]["ShopRewardPanel"]["num"], "+5");
    EXPECT_EQ(state["economy"]["shop"]["ShopRewardPanel"]["icon"], "IconHint");
    ClosePopup();

    SetStore("SO_GetAmazonTimes", 10);
    int undos = State()["economy"]["undoTimes"];
    Press("GoodsBox/Tile3/OnClickBtn");
    EXPECT_EQ(State()["economy"]["undoTimes"], undos + 20);
    ClosePopup();

    SetStore("SO_Cash", 199);
    // A small amount of gold is left in place to show that the grant adds to the balance: 7 + 5000
    // = 5007, where overwriting would give 5000.
    SetStore("SO_Gold", 7);
    Press("GoodsBox/Tile4/OnClickBtn");
    state = State();
    EXPECT_EQ(state["store"]["SO_Cash"], 0) << "a 1.99 price takes 199 cents";
    EXPECT_EQ(state["store"]["SO_Gold"], 5007);
}

// A full disk refuses a purchase; the player is told every time and nothing looks bought.
TEST_F(Shop, Shop_PurchaseOnAFullDiskIsToldEveryTimeAndGrantsNothing)
{
    OpenGoods();
    SetStore("SO_Gold", 9000);
    // The cast to a reference throws std::bad_cast if the session runs on any other kind of store,
    // so the test cannot go on without the failure switch.
    auto& store = dynamic_cast<engine::MemoryStore&>(engine::PlayerPrefs::Store());
    // Switched on only after the gold is set, so the 9000 is in place before flushes begin to
    // fail. That would pay for 18 purchases at 500, so a refusal here cannot come from the
    // balance.
    store.SetFlushFails(true);
    json before = State();
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        Press("GoodsBox/Tile0/OnClickBtn");
        json after = State();
        EXPECT_EQ(after["store"]["SO_Gold"], 9000);
        // Uses contains because the key must be absent altogether; a stored zero would also be a
        // trace of the refused purchase.
        EXPECT_FALSE(after["store"].contains("SO_HeldPointHintTimes_Key"));
        EXPECT_EQ(after["economy"]["pointHintTimes"], before["economy"]["pointHintTimes"]);
        EXPECT_EQ(after["menu"]["pointHintTimesText"], before["menu"]["pointHintTimesText"]);
        EXPECT_FALSE(after["panels"]["ShopRewardPanel"]);
        EXPECT_TRUE(after["tip"]["shown"]);
        EXPECT_NE(after["tip"]["text"].get<std::string>().find("could not be saved"), std::string::npos)
            << after["tip"].dump();
        Press("TipPanel/okBtn");
        // The store's own notice that it cannot save waited behind the purchase's tip.
        if (State()["tip"]["shown"])
            Press("TipPanel/okBtn");
    }
}

TEST_F(Shop, Shop_ChoosingAnOwnedLookChangesTheTableAtOnceAndOnTheNextDeal)
{
    // The gold covers both looks exactly: 5000 - 2000 for the back leaves 3000, and the theme
    // takes the rest.
    SetStore("SO_Gold", 5000);
    OpenLooks();
    Press("CardBox/Tile1/OnClickBtn");
    json shop = ShopState();
    EXPECT_EQ(State()["store"]["SO_Gold"], 3000);
    EXPECT_EQ(shop["OpenCardList"], json::array({ "1", "2" }));
    EXPECT_TRUE(Tile(shop, "ShopCardPanel", "Card", 1)["owned"]);
    EXPECT_FALSE(Tile(shop, "ShopCardPanel", "Card", 1)["chosen"]) << "buying does not choose";
    EXPECT_EQ(shop["ShopRewardPanel"]["icon"], "CardBack2");
    EXPECT_EQ(shop["look"]["stock"], "CardBack1");
    ClosePopup();

    // The same button has two meanings: the first press bought the back, and now that it is owned
    // a second press chooses it.
    Press("CardBox/Tile1/OnClickBtn");
    shop = ShopState();
    EXPECT_EQ(shop["CARD"], 1);
    EXPECT_FALSE(Tile(shop, "ShopCardPanel", "Card", 0)["halo"]);
    EXPECT_TRUE(Tile(shop, "ShopCardPanel", "Card", 1)["halo"]);
    EXPECT_EQ(shop["look"]["stock"], "CardBack2");
    EXPECT_EQ(shop["look"]["faceDownBacks"], json::array({ "CardBack2" }));
    EXPECT_EQ(shop["look"]["cardMarker"], 1);
    EXPECT_FALSE(State()["panels"]["ShopRewardPanel"]) << "choosing is not a purchase";

    Press("ShopCardPanel/Theme");
    Press("ThemeBox/Tile1/OnClickBtn");
    ClosePopup();
    // The theme follows the same two steps, bought by the press before the pop-up and chosen by
    // this one.
    Press("ThemeBox/Tile1/OnClickBtn");
    shop = ShopState();
    EXPECT_EQ(State()["store"]["SO_Gold"], 0);
    EXPECT_EQ(shop["DESK"], 1);
    EXPECT_EQ(shop["look"]["background"], "Table2");
    EXPECT_EQ(shop["look"]["deskMarker"], 1);

    // The shop panel is closed first so that the settings button on the table can be pressed. The
    // new deal then has to take its looks from the stored choice.
    Press("ShopCardPanel/OnCloseBtn");
    Press("btn_Setting");
    Press("SettingPanel/OnNewDeal");
    Wait(3);
    shop = ShopState();
    EXPECT_EQ(shop["look"]["background"], "Table2");
    EXPECT_EQ(shop["look"]["stock"], "CardBack2");
    EXPECT_EQ(shop["look"]["faceDownBacks"], json::array({ "CardBack2" }));
    EXPECT_EQ(shop["look"]["cardMarker"], 1) << "the marker starts on the stored choice";
}

TEST_F(Shop, Shop_VideoPricedBackIsOwnedOnlyAfterAnEarnedVideo)
{
    SetStore("SO_Gold", 2000);
    OpenLooks();
    // One back is bought with gold beforehand, so the list check at the end shows that the video
    // adds "3" to "1" and "2" and does not replace them.
    Press("CardBox/Tile1/OnClickBtn");
    ClosePopup();

    Do({ { "op", "ads" }, { "rewarded", "skip" } });
    Press("CardBox/Tile2/OnClickBtn");
    // Two seconds outlast the video, whose video_s was set to 1 in SetUp.
    Wait(2);
    json shop = ShopState();
    EXPECT_FALSE(Tile(shop, "ShopCardPanel", "Card", 2)["owned"]);
    EXPECT_EQ(Tile(shop, "ShopCardPanel", "Card", 2)["sign"], "video");
    EXPECT_EQ(shop["OpenCardList"], json::array({ "1", "2" }));

    Do({ { "op", "ads" }, { "rewarded", "earn" } });
    Press("CardBox/Tile2/OnClickBtn");
    Wait(2);
    shop = ShopState();
    EXPECT_TRUE(Tile(shop, "ShopCardPanel", "Card", 2)["owned"]);
    EXPECT_EQ(Tile(shop, "ShopCardPanel", "Card", 2)["sign"], nullptr);
    EXPECT_EQ(shop["OpenCardList"], json::array({ "1", "2", "3" })) << "both backs bought stay owned";
    EXPECT_TRUE(State()["panels"]["ShopRewardPanel"]);
}

TEST_F(Shop, Shop_GoodsTapBuysGoodsAfterTheCardPanelWasShown)
{
    // Enough for exactly one goods purchase at 500, so the final balance of 0 shows it was paid
    // for once.
    SetStore("SO_Gold", 500);
    OpenGoods();
    Press("ShopGoodsPanel/OnCloseBtn");
    OpenLooks();
    // Leaves shopToggleType on "Theme". Both panels share that value, so opening the goods panel
    // again has to set it back to "Goods" before a tile is pressed.
    Press("ShopCardPanel/Theme");
    Press("ShopCardPanel/OnCloseBtn");
    OpenGoods();
    EXPECT_EQ(ShopState()["shopToggleType"], "Goods");
    int hints = State()["economy"]["pointHintTimes"];
    Press("GoodsBox/Tile0/OnClickBtn");
    EXPECT_EQ(State()["economy"]["pointHintTimes"], hints + 5);
    EXPECT_EQ(State()["store"]["SO_Gold"], 0);
}

TEST_F(Shop, Shop_StoredChoiceBeyondTheListsFallsBackToTheFirstLook)
{
    // One value lies past the end of its list and the other below zero, so both bounds are tried.
    // The new deal then makes the table apply them.
    SetStore("CARD", 7);
    SetStore("DESK", -2);
    Press("btn_Setting");
    Press("SettingPanel/OnNewDeal");
    Wait(3);
    json shop = ShopState();
    EXPECT_EQ(shop["look"]["background"], "Table1");
    EXPECT_EQ(shop["look"]["stock"], "CardBack1");
    EXPECT_EQ(shop["look"]["cardMarker"], 0);
    OpenLooks();
    shop = ShopState();
    // The table falls back to the first look, but the tiles are marked by the stored value, and 7
    // matches none of the three.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Tile(shop, "ShopCardPanel", "Card", i)["chosen"]) << i;
    EXPECT_EQ(shop["CARD"], 7) << "the stored value is kept";
}

// Start-up refuses a shop list the art cannot show, naming the table and the row.
TEST(ShopTables, ShopTables_MissingPictureOrTooManyLooksStopStartUp)
{
    struct Case {
        const char* table;
        const char* change;
        const char* expected;
    };
    // Rows in the messages count from 1, so changing rows[1] is reported as row 2. The extra row
    // is a copy of the third with id "4", which makes the table one longer than the three looks.
    const Case cases[] = {
        { "ShopCardBox", "picture",
            "Data table \"ShopCardBox\": row 2: the picture \"NoSuchBack\" is missing" },
        { "ShopGoodsBox", "picture",
            "Data table \"ShopGoodsBox\": row 2: the picture \"NoSuchBack\" is missing" },
        { "ShopThemeBox", "extra row", "Data table \"ShopThemeBox\": has 4 rows" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table + std::string(" ") + c.change);
        // Called before every host is built and once more after the last, so that neither the next
        // case nor a later test starts on what this run left behind.
        ResetRunServices();
        auto assets = std::filesystem::path(::testing::TempDir()) / "lk-shop-assets";
        // A run that stopped early may have left its copy behind, so the folder is cleared before
        // the assets are copied. Only the copy is edited.
        std::filesystem::remove_all(assets);
        std::filesystem::copy(Env("LK_ASSETS"), assets, std::filesystem::copy_options::recursive);
        auto file = assets / "Solitaire/Table" / (std::string(c.table) + ".json");
        json rows = json::parse(std::ifstream(file));
        if (c.change == std::string("picture"))
            rows[1]["smallImage"] = "NoSuchBack";
        else
            rows.push_back(rows[2]), rows[3]["goods"] = "4";
        // The temporary stream closes at the end of this statement, so the changed table is fully
        // written before the host reads it.
        std::ofstream(file) << rows.dump();

        std::string error;
        auto host = app::GameHost::Create(Options(assets), error);
        EXPECT_FALSE(host);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        std::filesystem::remove_all(assets);
    }
    ResetRunServices();
}

TEST(ShopDurability, Shop_PurchaseShownSurvivesKill)
{
    // The process id in the name keeps test runs going on at the same time out of each other's
    // data.
    auto dataDir = std::filesystem::path(::testing::TempDir()) / ("lk-shop-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    {
        GameProcess game(dataDir);
        // The commands go out one at a time and each must be answered with ok, so a failed step
        // stops the test at that command.
        for (const json& command :
            { json { { "op", "set_store" }, { "key", "SO_PrivacyPanel_Key" }, { "int", 1 } },
                json { { "op", "set_store" }, { "key", "SO_Gold" }, { "int", 2500 } },
                json { { "op", "wait" }, { "s", 8.6 } },
                json { { "op", "press" }, { "button", "btn_Setting" } },
                json { { "op", "wait" }, { "s", 0.1 } },
                json { { "op", "press" }, { "button", "SettingPanel/OnThemeBtn" } },
                json { { "op", "wait" }, { "s", 0.1 } },
                json { { "op", "press" }, { "button", "CardBox/Tile1/OnClickBtn" } },
                json { { "op", "wait" }, { "s", 0.1 } } })
            ASSERT_TRUE(game.Send(command).value("ok", false)) << command.dump();
        json shown = game.Send({ { "op", "state" } });
        // This must hold before the kill: once the pop-up is on screen, the purchase has to be on
        // disk already.
        ASSERT_TRUE(shown["panels"]["ShopRewardPanel"]) << "the pop-up shows the purchase";
        game.Kill();
    }
    {
        GameProcess again(dataDir);
        json store = again.Send({ { "op", "state" } })["store"];
        // 2500 less the 2000 for the back. Balance and owned list are checked together, because
        // finding only one of them saved would mean gold lost or a back for free.
        EXPECT_EQ(store["SO_Gold"], 500);
        EXPECT_EQ(store["SO_OpenCardList_Key"], "[\"1\",\"2\"]");
        again.Send({ { "op", "quit" } });
    }
    // Only once the game has ended, or its closing store could still be taking its files away.
    std::filesystem::remove_all(dataDir);
}
