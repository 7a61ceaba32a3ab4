#pragma once

#include "GameSession.h"
#include "ads/AdsSettings.h"
#include "ads/MaxAds.h"
#include "app/AutomationDriver.h"
#include "app/GameHost.h"
#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/ui/Image.h"
#include "scenes/TableBuilder.h"
#include "table/Card.h"
#include "table/CardController.h"
#include "table/Horizontal.h"
#include "table/TableModel.h"
#include "table/Target.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

// A card by rank and suit, face up unless said otherwise.
struct C {
    int rank;
    int suit;
    bool faceUp = true;
};

// The headless game with the table in a scene of its own, driven through the automation protocol.
// Tests that need a particular position lay the cards out directly, then play through the protocol.
class TableTest : public ::testing::Test {
protected:
    static constexpr const char* kScene = "TableTestScene";

    void SetUp() override { StartTable(); }

    // A fresh game holding the table scene, at that many virtual frames a second (the game's own when 0).
    void StartTable(int fps = 0)
    {
        const char* assets = std::getenv("LK_ASSETS");
        const char* source = std::getenv("LK_SOURCE");
        ASSERT_TRUE(assets && source) << "run through ctest, which sets LK_ASSETS and LK_SOURCE";
        GameSession::Options options = GameSession::Fresh(1, true, ::testing::TempDir());
        if (fps > 0)
            options.fps = fps;
        session = std::make_unique<GameSession>(options);
        ASSERT_TRUE(session->Started());
        host = &session->Host();
        host->Engine().Scenes().Register(kScene, [](engine::Scene&) {
            engine::GameObject* camera = engine::GameObject::Create("Main Camera");
            camera->SetTag("MainCamera");
            camera->AddComponent<engine::Camera>();
            engine::GameObject* root = engine::GameObject::Create("Game");
            scenes::BuildTable(root->transform());
        });
    }

    void TearDown() override
    {
        host = nullptr;
        session.reset();
    }

    // A fresh deal from that seed, with the deal animation finished.
    void Deal(int seed, int frames = 120)
    {
        Do({ { "op", "seed" }, { "n", seed } });
        host->Engine().Scenes().LoadImmediately(kScene);
        Frames(frames);
    }

    nlohmann::json Do(const nlohmann::json& command)
    {
        std::string reply = host->Driver().Execute(command.dump());
        nlohmann::json parsed = nlohmann::json::parse(reply);
        EXPECT_TRUE(parsed.value("ok", false)) << command.dump() << " -> " << reply;
        return parsed;
    }

    void Frames(int n) { Do({ { "op", "frames" }, { "n", n } }); }
    nlohmann::json Table() { return Do({ { "op", "state" } })["table"]; }
    nlohmann::json Clock() { return Do({ { "op", "state" } })["clock"]; }

    void Tap(int rank, int suit)
    {
        Do({ { "op", "tap_card" }, { "rank", rank }, { "suit", suit } });
        Frames(30);
    }
    void Drag(int rank, int suit, const nlohmann::json& to, int frames = 20)
    {
        Do({ { "op", "drag_card" }, { "rank", rank }, { "suit", suit }, { "to", to }, { "frames", frames } });
        Frames(30);
    }
    void PressStock() { Do({ { "op", "press" }, { "button", "btn_NextCard" } }); }
    void Touch(const char* phase, float x, float y)
    {
        Do({ { "op", "touch" }, { "phase", phase }, { "x", x }, { "y", y } });
    }

    CardController& Controller() { return *CardController::instance.get(); }

    Card* FindCard(int rank, int suit)
    {
        CardController& t = Controller();
        for (Card* card : t.FirstList)
            if (card->number == rank && card->material == suit)
                return card;
        return nullptr;
    }

    // Lays the given cards out as a player would find them; every other card goes to the stock.
    void Arrange(const std::vector<std::vector<C>>& columns,
        const std::vector<std::vector<C>>& foundations = {}, const std::vector<C>& waste = {})
    {
        CardController& t = Controller();
        std::vector<Card*> rest = t.FirstList;
        TableModel position;
        auto take = [&](const C& c, PileRef pile) {
            Card* card = FindCard(c.rank, c.suit);
            rest.erase(std::remove(rest.begin(), rest.end(), card), rest.end());
            card->isBack = !c.faceUp;
            card->isSpecialCard = false;
            position.At(pile).cards.push_back({ c.rank, c.suit, c.faceUp });
            return card;
        };
        for (size_t k = 0; k < 7; ++k) {
            engine::Vec3 p = t.hori[k]->temp_Pos;
            bool seenFaceUp = false;
            PileRef pile { PileKind::Column, static_cast<int>(k) + 1 };
            size_t placed = 0;
            for (const C& c : k < columns.size() ? columns[k] : std::vector<C> {}) {
                Card* card = take(c, pile);
                if (placed > 0)
                    p.y -= seenFaceUp ? t.minusHeight : t.backHeight;
                seenFaceUp = seenFaceUp || c.faceUp;
                Place(*card, p, static_cast<int>(k) + 1, CardSite::Horizontal, "HAT",
                    static_cast<int>(placed++));
            }
        }
        for (size_t k = 0; k < 4; ++k) {
            PileRef pile { PileKind::Foundation, static_cast<int>(k) + 1 };
            size_t placed = 0;
            for (const C& c : k < foundations.size() ? foundations[k] : std::vector<C> {}) {
                Card* card = take(c, pile);
                Place(*card, t.tar[k]->temp_Pos, static_cast<int>(k) + 1, CardSite::Target, "HAT",
                    static_cast<int>(placed++));
            }
        }
        for (const C& c : waste) {
            Card* card = take({ c.rank, c.suit, true }, { PileKind::Waste, 0 });
            Place(*card, t.CardsPos3->Position(), 0, CardSite::Waste, "Card", 0);
            card->isBack = false;
        }
        int stocked = 0;
        for (Card* card : rest) {
            Place(*card, t.StockPosition(), 0, CardSite::Horizontal, "Card", stocked++);
            card->isLock = true;
            card->isBack = false;
            position.At({ PileKind::Stock, 0 }).cards.push_back({ card->number, card->material, false });
        }
        t.LayOut(position);
        t.SetStockImage(t.cards.empty() ? t.backCard_replay : t.BackOfCard);
        t.UncheckIsLock();
        for (auto& pile : t.horizontal)
            for (Card* card : pile)
                if (card->isBack)
                    card->UnLoadImage();
        t.HintFunction();
        t.CheckShow_btn_NextCard();
        Frames(30);
    }

    static void Place(Card& card, engine::Vec3 p, int col, CardSite site, const char* layer, int order)
    {
        card.transform().SetPosition(p);
        card.temp_Pos = p;
        card.col = col;
        card.site = site;
        card.SetLayer(layer);
        card.currentLayer = layer;
        card.SetOrder(order);
        card.ClearPendingDrop();
        card.targetBody = nullptr;
    }

    // The cards of a pile of the snapshot as (rank, suit) pairs.
    static std::vector<std::pair<int, int>> Ids(const nlohmann::json& pile)
    {
        std::vector<std::pair<int, int>> ids;
        for (const auto& card : pile)
            ids.emplace_back(card["rank"].get<int>(), card["suit"].get<int>());
        return ids;
    }

    std::unique_ptr<GameSession> session;
    // The session's host, which the table tests step and read the settings of directly.
    app::GameHost* host = nullptr;
};

// The table with the buttons that reach the ad front: the simulated SDK starts each test afresh and
// the ad settings are dropped after it.
class TableAdsTest : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        MaxAds::ResetForTests();
    }
    void TearDown() override
    {
        TableTest::TearDown();
        MaxAds::ResetForTests();
        AdsSettings::Set({});
    }

    void Press(const char* button) { Do({ { "op", "press" }, { "button", button } }); }

    // The simulated SDK answering every rewarded video with an earned reward.
    void EarnVideos()
    {
        if (!AdsSettings::Current().loaded) {
            std::string error;
            ASSERT_TRUE(AdsSettings::Load(host->Settings().Root(), true, error)) << error;
        }
        Do({ { "op", "ads" }, { "rewarded", "earn" }, { "video_s", 1 } });
        MaxAds::Instance().Init();
    }
};
