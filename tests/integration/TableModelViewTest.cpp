/*
 * Plays random steps on the live table and, after each, compares the scene's JSON with the
 * TableModel the controller keeps. The test loop picks a step, runs enough frames for the cards to
 * come to rest, then calls ExpectSceneShowsModel(), which walks Piles() and looks up each pile on
 * both sides through the same PileRef. Expected places are computed here from the slots and the
 * model's faces, so a layout mistake in the scene can't confirm itself. The first failure ends the
 * test, with the seed and step in its message.
 */
#include "TableTestFixture.h"
#include "table/TableModel.h"

#include <random>
#include <set>
#include <string>

namespace {

using nlohmann::json;

// The live table against the model it keeps: random plays, legal and not, taps, draws, recycles and
// undos from fixed seeds. After every step, once the cards have settled, the scene shows exactly what the
// model holds: the same cards in each pile, the faces, the locks, the columns' numbers and the places.
class TableModelView : public TableAdsTest {
protected:
    void SetUp() override
    {
        TableAdsTest::SetUp();
        // More undos than the 360 steps of the whole test could use, so an undo press isn't turned
        // down for want of supply.
        DataManager::Instance().undoTimes(100000);
    }

    // World units; well under 0.1, the smallest step between two cards of a column, so a card one
    // place off can't pass.
    static constexpr float kPlace = 1e-3f;

    // The stock and the waste use index 0, while columns and foundations count from 1; lookups
    // into arrays subtract 1 for those.
    static std::vector<PileRef> Piles()
    {
        std::vector<PileRef> piles { { PileKind::Stock, 0 }, { PileKind::Waste, 0 } };
        for (int n = 1; n <= TableModel::kColumns; ++n)
            piles.push_back({ PileKind::Column, n });
        for (int n = 1; n <= TableModel::kFoundations; ++n)
            piles.push_back({ PileKind::Foundation, n });
        return piles;
    }

    // The result refers into the table passed in, so the caller must keep that JSON in a variable
    // while using it.
    static const json& PileIn(const json& table, PileRef pile)
    {
        switch (pile.kind) {
        case PileKind::Stock:
            return table["stock"];
        case PileKind::Waste:
            return table["waste"];
        case PileKind::Column:
            return table["columns"][static_cast<size_t>(pile.index - 1)];
        case PileKind::Foundation:
            break;
        }
        return table["foundations"][static_cast<size_t>(pile.index - 1)];
    }

    // Where the scene lays the index-th card of the pile, worked out here from the slots and the faces.
    engine::Vec3 ExpectedPlace(const TableModel& model, PileRef pile, size_t index)
    {
        CardController& t = Controller();
        // The index must be below the pile's size, or the waste's fromTop wraps round. In a waste
        // of five, card 4 lies at CardsPos1, card 3 at CardsPos2 and cards 0 to 2 together at
        // CardsPos3.
        const std::vector<CardFace>& cards = model.At(pile).cards;
        switch (pile.kind) {
        case PileKind::Stock:
            return t.StockPosition();
        case PileKind::Waste: {
            size_t fromTop = cards.size() - 1 - index;
            return (fromTop == 0 ? t.CardsPos1 : fromTop == 1 ? t.CardsPos2 : t.CardsPos3)->Position();
        }
        case PileKind::Column: {
            // Each card is lowered by the cards before it, not by its own face: after two
            // face-down cards and one face-up, the fourth lies 0.1 + 0.1 + 0.38 = 0.58 below the
            // slot.
            engine::Vec3 p = t.hori[static_cast<size_t>(pile.index - 1)]->temp_Pos;
            for (size_t i = 0; i < index; ++i)
                p.y -= cards[i].faceUp ? 0.38f : 0.1f;
            return p;
        }
        case PileKind::Foundation:
            break;
        }
        return t.tar[static_cast<size_t>(pile.index - 1)]->temp_Pos;
    }

    // A failed ASSERT leaves only this method, so the caller has to look for failures itself
    // before going on.
    void ExpectSceneShowsModel(const std::string& where)
    {
        const TableModel& model = Controller().Model();
        json table = Table();
        std::set<std::pair<int, int>> seen;
        for (PileRef pile : Piles()) {
            const std::vector<CardFace>& cards = model.At(pile).cards;
            const json& shown = PileIn(table, pile);
            std::string name = where + ", pile " + std::to_string(undoMove::PileNumber(pile));
            // Equal sizes are a precondition for the loop below, which indexes both lists with the
            // same i.
            ASSERT_EQ(shown.size(), cards.size()) << name;
            bool numbered = pile.kind == PileKind::Column || pile.kind == PileKind::Foundation;
            for (size_t i = 0; i < cards.size(); ++i) {
                const json& card = shown[i];
                std::string at = name + " card " + std::to_string(i);
                ASSERT_EQ(card["rank"], cards[i].number) << at;
                ASSERT_EQ(card["suit"], cards[i].material) << at;
                seen.emplace(cards[i].number, cards[i].material);
                bool top = i + 1 == cards.size();
                // The waste shows only its top card's face; the stock's faces are left to the table's look.
                if (numbered)
                    EXPECT_EQ(card["faceUp"], cards[i].faceUp) << at;
                else if (pile.kind == PileKind::Waste)
                    EXPECT_EQ(card["faceUp"], top) << at;
                // Only the top card of a waste, column or foundation is unlocked; covered cards
                // are locked even inside a face-up run, and so is the whole stock.
                EXPECT_EQ(card["locked"], !(top && pile.kind != PileKind::Stock)) << at;
                if (numbered)
                    EXPECT_EQ(card["col"], pile.index) << at;
                // The picture is checked apart from the faceUp flag, so a card that is flagged as
                // turned but still shows the wrong image fails.
                if (cards[i].faceUp && numbered)
                    EXPECT_EQ(card["image"], Card::FacePath(cards[i].number, cards[i].material)) << at;
                if (!cards[i].faceUp && numbered)
                    EXPECT_NE(card["image"], Card::FacePath(cards[i].number, cards[i].material)) << at;
                engine::Vec3 place = ExpectedPlace(model, pile, i);
                EXPECT_NEAR(card["x"].get<float>(), place.x, kPlace) << at;
                EXPECT_NEAR(card["y"].get<float>(), place.y, kPlace) << at;
            }
        }
        // A set keeps each rank and suit once, so a card shown twice in place of another leaves it
        // one short of the deck.
        EXPECT_EQ(seen.size(), TableModel::kDeckSize) << where;
        EXPECT_EQ(table["touchLock"], "free") << where;
    }

    // A card the player could point at: any card of the waste, the columns or the foundations.
    std::optional<std::pair<int, int>> AnyCard(std::mt19937& random)
    {
        // Face-down cards are taken from the columns only, which makes some picks illegal on
        // purpose. The waste shows just its top card's face, so its covered cards are left out.
        json table = Table();
        std::vector<std::pair<int, int>> cards;
        for (PileRef pile : Piles())
            if (pile.kind != PileKind::Stock)
                for (const json& card : PileIn(table, pile))
                    if (card["faceUp"].get<bool>() || pile.kind == PileKind::Column)
                        cards.emplace_back(card["rank"].get<int>(), card["suit"].get<int>());
        // Must come before the draw below, where size() - 1 would wrap on an empty list.
        if (cards.empty())
            return std::nullopt;
        return cards[std::uniform_int_distribution<size_t>(0, cards.size() - 1)(random)];
    }
};

} // namespace

TEST_F(TableModelView, RandomPlay_TheSceneShowsTheModelAfterEveryStep)
{
    constexpr int kSteps = 45;
    int played = 0;
    for (int seed : { 1, 2, 3, 5, 8, 13, 21, 34 }) {
        Deal(seed);
        ExpectSceneShowsModel("seed " + std::to_string(seed) + ", the deal");
        // The deal's seed also drives the steps, so the seed and step in a failure message are
        // enough to replay it.
        std::mt19937 random(static_cast<uint32_t>(seed));
        for (int step = 0; step < kSteps; ++step) {
            std::string what = "seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": ";
            // Of ten values, 0 to 2 press the stock, 3 and 4 tap, 5 to 7 drag, and 8 and 9 undo.
            int choice = std::uniform_int_distribution<int>(0, 9)(random);
            if (choice < 3) {
                what += "stock";
                PressStock();
                Frames(40);
            } else if (choice < 5) {
                auto card = AnyCard(random);
                if (!card)
                    continue;
                what += "tap " + std::to_string(card->first) + "/" + std::to_string(card->second);
                Tap(card->first, card->second);
                Frames(40);
            } else if (choice < 8) {
                auto card = AnyCard(random);
                if (!card)
                    continue;
                // Two drags in three aim at a column; the pile number is then drawn from 1 to 7,
                // or 1 to 4 for a foundation, whether or not the card fits there.
                bool column = std::uniform_int_distribution<int>(0, 2)(random) > 0;
                int n = std::uniform_int_distribution<int>(1, column ? 7 : 4)(random);
                what += "drag " + std::to_string(card->first) + "/" + std::to_string(card->second) + " to "
                    + (column ? "column " : "foundation ") + std::to_string(n);
                Drag(card->first, card->second, { { column ? "column" : "foundation", n } });
                Frames(40);
            } else {
                what += "undo";
                Do({ { "op", "press" }, { "button", "btn_Undo" } });
                Frames(80);
            }
            ExpectSceneShowsModel(what);
            if (HasFatalFailure() || HasFailure())
                return;
            ++played;
        }
    }
    // Steps without a card to pick are skipped and not counted. Out of 8 seeds times 45 steps, 360
    // in all, more than 300 must really have been played and checked.
    EXPECT_GT(played, 300);
}
