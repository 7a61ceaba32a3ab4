#include "TableTestFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "table/CardShadow.h"
#include "table/DropHighlight.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

// Reference-canvas pixels of a world point: 100 px per unit, camera on the origin.
engine::Vec2 Screen(engine::Vec3 p)
{
    return { 540 + p.x * 100, 960 - p.y * 100 };
}

class TableMotion : public TableTest {
protected:
    // Touches the card and carries it to the point in small steps, then holds it there until it has
    // caught up with the finger; the touch stays down.
    void Carry(Card* card, engine::Vec2 to)
    {
        // Taken by its top edge, which shows even when cards lie on it.
        engine::Vec3 grip = card->transform().Position();
        grip.y += 0.8f;
        engine::Vec2 from = Screen(grip);
        Touch("down", from.x, from.y);
        Frames(1);
        MoveFinger(from, to);
    }

    void MoveFinger(engine::Vec2 from, engine::Vec2 to)
    {
        for (int i = 1; i <= 30; ++i) {
            float t = static_cast<float>(i) / 30;
            Touch("move", from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            Frames(1);
        }
        Frames(20);
        finger = to;
    }

    void Release()
    {
        Touch("up", finger.x, finger.y);
        Frames(1);
    }

    [[nodiscard]] bool Shadowed(Card* card)
    {
        for (engine::Transform* child : card->transform().Children())
            if (child->gameObject().GetComponent<CardShadow>())
                return child->gameObject().GetComponent<engine::Image>()->Enabled();
        ADD_FAILURE() << "the card has no shadow";
        return false;
    }

    [[nodiscard]] DropHighlight& Highlight()
    {
        for (const auto& object : host->Engine().GetWorld().Objects())
            if (object->Name() == "DropHighlight" && !object->IsDestroyed())
                return *object->GetComponent<DropHighlight>();
        throw std::runtime_error("no DropHighlight in the scene");
    }

    [[nodiscard]] bool HighlightShown()
    {
        return Highlight().gameObject().GetComponent<engine::Image>()->Enabled();
    }

    [[nodiscard]] engine::Vec3 SlotOf(PileRef pile)
    {
        CardController& t = Controller();
        return pile.kind == PileKind::Column ? t.hori.at(static_cast<size_t>(pile.index - 1))->temp_Pos
                                             : t.tar.at(static_cast<size_t>(pile.index - 1))->temp_Pos;
    }

    engine::Vec2 finger;
};

} // namespace

TEST_F(TableMotion, Drag_TheCarriedCardOrRunCastsAShadowUntilItIsHomeAgain)
{
    Deal(3);
    Arrange({ { { 9, 3 } }, { { 10, 1, false }, { 10, 2 }, { 9, 4 } } });
    Card* nine = FindCard(9, 3);
    EXPECT_FALSE(Shadowed(nine));
    Carry(nine, { 540, 1500 });
    EXPECT_TRUE(Shadowed(nine));
    EXPECT_EQ(nine->Layer(), "Pick");
    for (Card* card : { FindCard(10, 2), FindCard(9, 4) })
        EXPECT_FALSE(Shadowed(card));
    // Flying back it is still lifted; once home it lies flat again.
    Release();
    Frames(5);
    EXPECT_TRUE(Shadowed(nine));
    Frames(20);
    EXPECT_FALSE(Shadowed(nine));
    EXPECT_EQ(nine->Layer(), "HAT");

    // A run lifts as a whole.
    Carry(FindCard(10, 2), { 540, 1500 });
    EXPECT_TRUE(Shadowed(FindCard(10, 2)));
    EXPECT_TRUE(Shadowed(FindCard(9, 4)));
    EXPECT_FALSE(Shadowed(nine));
    Release();
    Frames(20);
    EXPECT_FALSE(Shadowed(FindCard(10, 2)));
    EXPECT_FALSE(Shadowed(FindCard(9, 4)));
}

TEST_F(TableMotion, Drag_OnlyAPileThatTakesTheCardLightsUpUnderIt)
{
    struct Case {
        const char* name;
        std::vector<std::vector<C>> columns;
        std::vector<std::vector<C>> foundations;
        C moving;
        PileRef over;
        bool lit;
    };
    const Case cases[] = {
        { "a black nine on a red ten", { { { 9, 3 } }, {}, { { 10, 1 } } }, {}, { 9, 3 },
            { PileKind::Column, 3 }, true },
        { "a black nine on a black ten", { { { 9, 3 } }, {}, { { 10, 4 } } }, {}, { 9, 3 },
            { PileKind::Column, 3 }, false },
        { "a black nine on a red jack", { { { 9, 3 } }, {}, { { 11, 1 } } }, {}, { 9, 3 },
            { PileKind::Column, 3 }, false },
        { "an ace on an empty foundation", { { { 1, 2 } } }, {}, { 1, 2 }, { PileKind::Foundation, 2 },
            true },
        { "a two on its ace", { { { 2, 2 } } }, { { { 1, 2 } } }, { 2, 2 }, { PileKind::Foundation, 1 },
            true },
        { "a two on another suit's ace", { { { 2, 2 } } }, { { { 1, 1 } } }, { 2, 2 },
            { PileKind::Foundation, 1 }, false },
        { "a king into an empty column", { { { 13, 3 } } }, {}, { 13, 3 }, { PileKind::Column, 4 }, true },
        { "a queen into an empty column", { { { 12, 3 } } }, {}, { 12, 3 }, { PileKind::Column, 4 }, false },
        { "a run on a red ten", { { { 9, 3 }, { 8, 1 } }, {}, { { 10, 2 } } }, {}, { 9, 3 },
            { PileKind::Column, 3 }, true },
        { "a run on a foundation", { { { 2, 1 }, { 1, 3 } } }, { { { 1, 1 } } }, { 2, 1 },
            { PileKind::Foundation, 1 }, false },
    };
    for (const Case& c : cases) {
        Deal(3);
        Arrange(c.columns, c.foundations);
        const CardList& pile = Controller().ListOf(c.over);
        engine::Vec3 target = pile.empty() ? SlotOf(c.over) : pile.back()->temp_Pos;
        Carry(FindCard(c.moving.rank, c.moving.suit), Screen(target));
        EXPECT_EQ(HighlightShown(), c.lit) << c.name;
        EXPECT_EQ(Highlight().Lit().has_value(), c.lit) << c.name;
        if (c.lit) {
            EXPECT_EQ(*Highlight().Lit(), c.over) << c.name;
            engine::Vec3 glow = Highlight().transform().Position();
            EXPECT_NEAR(glow.x, target.x, 1e-3) << c.name;
            EXPECT_NEAR(glow.y, target.y, 1e-3) << c.name;
        }
        // Carried away again it goes out, and nothing lights once the card is let go.
        MoveFinger(finger, { 540, 1500 });
        EXPECT_FALSE(HighlightShown()) << c.name;
        Release();
        Frames(30);
        EXPECT_FALSE(HighlightShown()) << c.name;
    }
}

TEST_F(TableMotion, Drag_TheGlowGoesOutWhenTheCardIsDroppedOnIt)
{
    Deal(3);
    Arrange({ { { 9, 3 } }, {}, { { 10, 1 } } });
    Carry(FindCard(9, 3), Screen(FindCard(10, 1)->temp_Pos));
    ASSERT_TRUE(HighlightShown());
    Release();
    EXPECT_FALSE(HighlightShown());
    Frames(30);
    EXPECT_EQ(Ids(Table()["columns"][2]), (std::vector<std::pair<int, int>> { { 10, 1 }, { 9, 3 } }));
    EXPECT_FALSE(HighlightShown());
}

TEST_F(TableMotion, Drop_AnIllegalDropFliesBackEasedWithinTheSettleTime)
{
    Deal(3);
    Arrange({ { { 9, 3 } }, {}, { { 10, 4 } } });
    Card* nine = FindCard(9, 3);
    Carry(nine, { 540, 1500 });
    engine::Vec3 home = nine->temp_Pos;
    engine::Vec3 start = nine->transform().Position();
    auto left = [&] {
        engine::Vec3 p = nine->transform().Position();
        return std::hypot(p.x - home.x, p.y - home.y) / std::hypot(start.x - home.x, start.y - home.y);
    };
    Release();
    // Seen on its way for most of the flight, most of it covered early and the rest set down softly.
    EXPECT_GT(left(), 0.8f);
    Frames(8);
    EXPECT_LT(left(), 0.3f);
    EXPECT_GT(left(), 0.01f);
    EXPECT_EQ(Table()["touchLock"], "settling");
    Frames(10);
    EXPECT_LT(left(), 1e-3f);
    EXPECT_EQ(Table()["touchLock"], "free");
    EXPECT_EQ(Table()["countMoves"], 0);
}

TEST_F(TableMotion, Finish_EachCardSettlesOntoItsFoundationLiftedOnlyWhileFlying)
{
    Deal(5);
    // A five flies once, after the aces have gone home and all lower ranks have set off.
    std::vector<std::vector<C>> columns(7);
    columns[6] = { { 5, 1 } };
    Arrange(columns);
    Card* five = FindCard(5, 1);
    engine::Vec3 start = five->transform().Position();
    Controller().btn_AutoComplete->gameObject().SetActive(true);
    Do({ { "op", "press" }, { "button", "btn_AutoComplete" } });
    std::vector<engine::Vec3> path;
    std::vector<bool> lifted;
    for (int frame = 0; frame < 120; ++frame) {
        path.push_back(five->transform().Position());
        lifted.push_back(Shadowed(five));
        Frames(1);
    }
    engine::Vec3 home = path.back();
    auto left = [&](engine::Vec3 p) {
        return std::hypot(p.x - home.x, p.y - home.y) / std::hypot(start.x - home.x, start.y - home.y);
    };
    size_t off = 0;
    while (off < path.size() && left(path[off]) > 0.999f)
        ++off;
    ASSERT_LT(off + 50, path.size());
    // Half-way through its flight it is nearly home and still moving; once there it lies flat.
    EXPECT_LT(left(path[off + 8]), 0.25f);
    EXPECT_GT(left(path[off + 8]), 0.01f);
    EXPECT_TRUE(lifted[off + 8]);
    EXPECT_FALSE(lifted[off + 50]);
}

TEST_F(TableMotion, DoubleTap_SendsAnAceAndThenATwoToTheirFoundation)
{
    struct Case {
        const char* name;
        int framesBetween;
    };
    // Quick taps fall in the first tap's settle; slower ones, still within the double-tap time, come
    // after it, when a plain tap on a card on a foundation would play its hinted move off it again.
    for (Case c : { Case { "quick", 0 }, Case { "slow", 18 } }) {
        Deal(3);
        Arrange({ { { 1, 1 } }, { { 2, 1 } }, { { 3, 3 } } });
        for (C card : { C { 1, 1 }, C { 2, 1 } }) {
            Do({ { "op", "tap_card" }, { "rank", card.rank }, { "suit", card.suit } });
            Frames(c.framesBetween);
            if (c.framesBetween > 0) {
                EXPECT_EQ(Table()["touchLock"], "free") << c.name;
            }
            Do({ { "op", "tap_card" }, { "rank", card.rank }, { "suit", card.suit } });
            Frames(30);
        }
        nlohmann::json table = Table();
        EXPECT_EQ(Ids(table["foundations"][0]), (std::vector<std::pair<int, int>> { { 1, 1 }, { 2, 1 } }))
            << c.name;
        EXPECT_EQ(Ids(table["columns"][2]), (std::vector<std::pair<int, int>> { { 3, 3 } })) << c.name;
        EXPECT_EQ(table["countMoves"], 2) << c.name;
        EXPECT_EQ(table["undoSteps"], 2) << c.name;
        EXPECT_EQ(table["touchLock"], "free") << c.name;
    }
}

TEST_F(TableMotion, Tap_ASingleTapStillPlaysTheCardsHintedMove)
{
    Deal(3);
    // The two's hinted move takes it from the foundation onto the black three.
    Arrange({ {}, {}, { { 3, 3 } } }, { { { 1, 1 }, { 2, 1 } } });
    Tap(2, 1);
    nlohmann::json table = Table();
    EXPECT_EQ(Ids(table["foundations"][0]), (std::vector<std::pair<int, int>> { { 1, 1 } }));
    EXPECT_EQ(Ids(table["columns"][2]), (std::vector<std::pair<int, int>> { { 3, 3 }, { 2, 1 } }));

    // Taps further apart than a double tap are two single taps: the second plays the new hint.
    Arrange({ { { 2, 1 } }, {}, { { 3, 3 } } }, { { { 1, 1 } } });
    Tap(2, 1);
    EXPECT_EQ(Ids(Table()["foundations"][0]), (std::vector<std::pair<int, int>> { { 1, 1 }, { 2, 1 } }));
    Tap(2, 1);
    EXPECT_EQ(Ids(Table()["columns"][2]), (std::vector<std::pair<int, int>> { { 3, 3 }, { 2, 1 } }));
}
