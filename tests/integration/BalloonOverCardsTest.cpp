#include "ShellSession.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "rewards/BalluteButtonPanel.h"
#include "shell/UIManager.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The balloon floating over the table must never take a card from the player: wherever a card lies
// beneath it the card is touched, and only its bare parts open the balloon's gift.
class BalloonOverCards : public ShellSession {
protected:
    struct CardAt {
        int rank = 0;
        int suit = 0;
        engine::Vec2 screen;

        [[nodiscard]] std::string Name() const
        {
            return "Card_" + std::to_string(rank) + "_" + std::to_string(suit);
        }
    };

    // A returning player's table with the balloon out; the rate-us dialog has been seen.
    void StartWithBalloon()
    {
        ASSERT_NO_FATAL_FAILURE(StartAtTable({ { "SO_Stats5", 1 } }));
        for (int frame = 0; frame < 60 * 10 && !Flying(); ++frame)
            Frames(1);
        ASSERT_TRUE(Flying());
    }

    [[nodiscard]] static BalluteButtonPanel* Balloon()
    {
        UIManager* board = UIManager::Instance.get();
        engine::GameObject* panel = board ? board->BalluteButtonPanel.get() : nullptr;
        return panel && !panel->IsDestroyed() ? panel->GetComponent<BalluteButtonPanel>() : nullptr;
    }
    [[nodiscard]] static bool Flying()
    {
        BalluteButtonPanel* balloon = Balloon();
        return balloon && balloon->btn && balloon->gameObject().ActiveInHierarchy();
    }
    [[nodiscard]] static engine::RectTransform& BalloonRect()
    {
        return engine::RectTransform::Of(*Balloon()->btn);
    }

    // Whether a screen point lies on the balloon's picture.
    [[nodiscard]] static bool OnBalloon(engine::Vec2 screen)
    {
        engine::RectTransform& rect = BalloonRect();
        return rect.GetRect().Contains(rect.ScreenToLocal(screen));
    }

    // Stops the balloon's flight and holds it with its centre at a screen point.
    static void HoldBalloonAt(engine::Vec2 screen)
    {
        BalluteButtonPanel* balloon = Balloon();
        engine::Tweens::Kill(balloon);
        engine::Tweens::Kill(balloon->btn->transform());
        engine::RectTransform& parent = engine::RectTransform::Of(balloon->gameObject());
        engine::Vec2 local = parent.ScreenToLocal(screen);
        balloon->btn->transform().SetLocalPosition({ local.x, local.y, 0 });
    }

    // The cards in the columns and the waste whose visible point the balloon covers now.
    std::vector<CardAt> CardsUnderBalloon()
    {
        std::vector<CardAt> under;
        nlohmann::json table = State()["table"];
        std::vector<nlohmann::json> piles(table["columns"].begin(), table["columns"].end());
        piles.push_back(table["waste"]);
        for (const auto& pile : piles) {
            for (const auto& card : pile) {
                engine::Vec2 screen { card["screen"][0].get<float>(), card["screen"][1].get<float>() };
                if (card["shown"].get<bool>() && OnBalloon(screen))
                    under.push_back({ card["rank"].get<int>(), card["suit"].get<int>(), screen });
            }
        }
        return under;
    }

    std::optional<CardAt> LastCardOfColumn(int column)
    {
        nlohmann::json pile = State()["table"]["columns"][static_cast<size_t>(column - 1)];
        if (pile.empty())
            return std::nullopt;
        const auto& card = pile.back();
        return CardAt { card["rank"].get<int>(), card["suit"].get<int>(),
            { card["screen"][0].get<float>(), card["screen"][1].get<float>() } };
    }

    void TouchAt(const char* phase, engine::Vec2 at)
    {
        Do({ { "op", "touch" }, { "phase", phase }, { "x", at.x }, { "y", at.y } });
    }
};

TEST_F(BalloonOverCards, Balloon_ADragStartingOnItOverACardMovesTheCard)
{
    StartWithBalloon();
    std::optional<CardAt> card = LastCardOfColumn(7);
    ASSERT_TRUE(card);
    HoldBalloonAt(card->screen);
    Frames(1);
    ASSERT_TRUE(OnBalloon(card->screen));

    nlohmann::json reply = Do({ { "op", "drag_card" }, { "rank", card->rank }, { "suit", card->suit },
        { "to", { { "x", card->screen.x - 300 }, { "y", card->screen.y + 400 } } } });
    EXPECT_EQ(reply["hit"], card->Name()) << "the balloon took the card's press";
    // Dropped on the bare cloth, it goes home under the balloon.
    Frames(30);

    // Held by hand: the card follows the finger from under the balloon.
    TouchAt("down", card->screen);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        TouchAt("move",
            { card->screen.x - 30.0f * static_cast<float>(i),
                card->screen.y + 40.0f * static_cast<float>(i) });
        Frames(1);
    }
    Frames(10);
    nlohmann::json held = State()["table"]["columns"][6].back();
    EXPECT_EQ(held["layer"], "Pick") << "the card under the balloon was not picked up";
    EXPECT_GT(held["screen"][1].get<float>(), card->screen.y + 200) << "the card did not follow the finger";
    TouchAt("up", { card->screen.x - 300, card->screen.y + 400 });
    Frames(30);

    nlohmann::json state = State();
    EXPECT_FALSE(state["panels"]["BallutePanel"].get<bool>());
    EXPECT_FALSE(state["balloon"]["BalluteButtonPanel"]["btn"].is_null()) << "the balloon was popped";
}

TEST_F(BalloonOverCards, Balloon_ItsBarePartStillOpensTheGiftAndThePartOverACardDoesNot)
{
    StartWithBalloon();
    std::optional<CardAt> card = LastCardOfColumn(1);
    ASSERT_TRUE(card);
    HoldBalloonAt(card->screen);
    Frames(1);
    // A screenshot never replaces a file, so the last run's picture goes first.
    std::string shot = ::testing::TempDir() + "balloon-over-a-card.png";
    std::filesystem::remove(shot);
    Do({ { "op", "screenshot" }, { "path", shot } });
    engine::RectTransform& rect = BalloonRect();
    engine::Vec2 lowest = rect.LocalToScreen({ 0, rect.GetRect().y + 12 });

    // The balloon's part over the card hands the tap to the card.
    nlohmann::json tap = Do({ { "op", "tap_card" }, { "rank", card->rank }, { "suit", card->suit } });
    EXPECT_EQ(tap["hit"], card->Name());
    Frames(1);
    EXPECT_FALSE(Shown("BallutePanel"));

    // Its lowest part hangs below the last card, over the bare cloth.
    std::vector<engine::RaycastResult> hits = engine::EventSystem::Current()->RaycastAll(lowest);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->Name(), "btn") << "the balloon's bare part is not hit";
    TouchAt("down", lowest);
    Frames(1);
    TouchAt("up", lowest);
    Frames(2);
    EXPECT_TRUE(Shown("BallutePanel"));
    EXPECT_EQ(State()["store"]["SO_Touch_Ballute_Key"], 1);
}

TEST_F(BalloonOverCards, Balloon_FiveHundredCardTapsUnderItAllReachTheCards)
{
    constexpr int kTaps = 500;
    StartWithBalloon();
    int taps = 0;
    int taken = 0;
    for (int frame = 0; taps < kTaps && frame < 60 * 60 * 20; frame += 5) {
        // Taps on the cards bring the reward offers now and then; the player turns them down.
        session->DeclineRewardOffers();
        std::vector<CardAt> under = CardsUnderBalloon();
        if (under.empty()) {
            Frames(5);
            continue;
        }
        const CardAt& card = under[static_cast<size_t>(taps) % under.size()];
        nlohmann::json tap = Do({ { "op", "tap_card" }, { "rank", card.rank }, { "suit", card.suit } });
        ++taps;
        // A card still flying from an earlier tap may lie over this one; only the balloon must not.
        if (tap["hit"].get<std::string>().rfind("Card_", 0) != 0 || !Flying() || Shown("BallutePanel")) {
            ++taken;
            ADD_FAILURE() << "tap " << taps << " on a card under the balloon hit " << tap["hit"];
            break;
        }
    }
    EXPECT_EQ(taps, kTaps);
    EXPECT_EQ(taken, 0);
    RecordProperty("cardTapsUnderTheBalloon", taps);
    RecordProperty("tapsTakenFromACard", taken);
}
