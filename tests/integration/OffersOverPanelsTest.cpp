#include "ShellSession.h"
#include "shell/UIManager.h"

#include <string>
#include <vector>

class OffersOverPanels : public ShellSession {
protected:
    void SetStore(const std::string& key, int value)
    {
        Do({ { "op", "set_store" }, { "key", key }, { "int", value } });
    }
    [[nodiscard]] static int Touches() { return UIManager::Instance->TouchNum(); }
    [[nodiscard]] bool OfferShown() { return Shown("StepRewardPanel") || Shown("ADRewardPanel"); }

    // Taps where cards lie, whatever is over them now.
    void TapCardPoints(int taps)
    {
        std::vector<std::pair<float, float>> points;
        nlohmann::json table = State()["table"];
        for (const auto& column : table["columns"]) {
            if (!column.empty())
                points.emplace_back(
                    column.back()["screen"][0].get<float>(), column.back()["screen"][1].get<float>());
        }
        ASSERT_FALSE(points.empty());
        for (int i = 0; i < taps; ++i) {
            auto [x, y] = points[static_cast<size_t>(i) % points.size()];
            Do({ { "op", "touch" }, { "phase", "down" }, { "x", x }, { "y", y } });
            Frames(1);
            Do({ { "op", "touch" }, { "phase", "up" }, { "x", x }, { "y", y } });
            Frames(1);
        }
    }
};

TEST_F(OffersOverPanels, Offers_TapsOnAPanelOverTheCardsAreNotCardTouches)
{
    struct Case {
        const char* panel;
        const char* open;
        const char* close;
    };
    const Case cases[] = {
        { "BoxPanel", "OnKeysBtn", "NoButton" },
        { "ShopGoodsPanel", "OpenShopGoodsPanelBtn", "ShopGoodsPanel/OnCloseBtn" },
        { "GiveawaysPanel", "OnGiveawaysPanel", "backBtn" },
    };
    StartAtTable();
    // Long past the first wait, so only the touch count holds an offer back.
    Wait(15 - RealTime());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        SetStore("SO_Keys", 3);
        Press(c.open);
        ASSERT_TRUE(Shown(c.panel));
        int counted = Touches();
        TapCardPoints(8);
        EXPECT_EQ(Touches(), counted) << "taps on the panel were counted as card touches";
        EXPECT_FALSE(OfferShown()) << "an offer opened over the panel";
        // The taps may have opened boxes or started the board's draw, whose prizes pop up over the
        // panel and keep it from closing until they are shown.
        for (int second = 0; second < 30 && Shown(c.panel); ++second) {
            if (Shown("PiecesPanel")) {
                Wait(0.5);
                Press("PiecesPanel/OnCloseBtn");
            }
            if (Shown("TipPanel"))
                Press("TipPanel/okBtn");
            session->Send({ { "op", "press" }, { "button", c.close } });
            Wait(1);
            EXPECT_FALSE(OfferShown()) << "an offer opened over the panel";
        }
        ASSERT_FALSE(Shown(c.panel));
        if (Shown("TipPanel"))
            Press("TipPanel/okBtn");
    }
    // With the table alone the same taps are card touches and bring the step offer.
    EXPECT_TRUE(TouchCardsUntilShown("StepRewardPanel"));
}

TEST_F(OffersOverPanels, Offers_TheBoardsDrawIsNeverTakenByAnOffer)
{
    StartAtTable();
    // Touches enough for an offer, counted before the first offer may come.
    for (int i = 0; i < 7; ++i)
        TapCard();
    ASSERT_LT(RealTime(), 10);
    ASSERT_GE(Touches(), 7);
    ASSERT_FALSE(OfferShown());
    Wait(15 - RealTime());

    SetStore("SO_HP_Key", 5);
    Press("OnGiveawaysPanel");
    ASSERT_TRUE(Shown("GiveawaysPanel"));
    Press("drawBtn");
    Frames(1);
    EXPECT_FALSE(OfferShown()) << "an offer opened over the board";
    EXPECT_EQ(State()["ads"]["rewardedRequests"], 1) << "the draw was not taken";
    // The draw's video and the ring's run to the prize.
    Wait(20);
    EXPECT_EQ(State()["store"]["SO_HP_Key"], 0);
    EXPECT_FALSE(OfferShown());
}

TEST_F(OffersOverPanels, Offers_NoneComesOverAHundredKeyBoxOpenings)
{
    constexpr int kOpenings = 100;
    StartAtTable();
    int offers = 0;
    int openings = 0;
    bool offerShown = false;
    auto watch = [&] {
        bool shown = OfferShown();
        offers += shown && !offerShown ? 1 : 0;
        offerShown = shown;
    };
    for (int i = 0; i < kOpenings; ++i) {
        SetStore("SO_Keys", 1 + i % 3);
        Press("OnKeysBtn");
        openings += Shown("BoxPanel") ? 1 : 0;
        watch();
        // The boxes lie over the columns: open one, and tap the panel where cards lie beneath it.
        Press("Box" + std::to_string(1 + i % 9) + "/OnOpenBtn");
        Frames(1);
        watch();
        if (Shown("PiecesPanel")) {
            Wait(0.3);
            Press("PiecesPanel/OnCloseBtn");
        }
        TapCardPoints(2);
        watch();
        Press("NoButton");
        Frames(1);
        watch();
        if (offerShown)
            break;
    }
    EXPECT_EQ(openings, kOpenings);
    EXPECT_EQ(offers, 0);
    RecordProperty("keyBoxOpenings", openings);
    RecordProperty("offersOverAPanel", offers);
}
