#include "TableTestFixture.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "table/FlyCard.h"

#include <map>

namespace {

// What the player sees of an automatic finish started with clubs up to the two on the last foundation,
// a card face down in a column and cards in the waste and the stock.
class TableFinishLook : public TableAdsTest {
protected:
    void StartFinish()
    {
        Deal(7);
        Arrange({ { { 5, 2, false }, { 9, 1 } }, { { 1, 3 } } }, { {}, {}, {}, { { 1, 4 }, { 2, 4 } } },
            { { 7, 2 }, { 3, 1 } });
        Controller().btn_AutoComplete->gameObject().SetActive(true);
        Press("btn_AutoComplete");
    }

    // The last flight has landed; the win, which hides the cards, is still to come.
    void RunToTheLastLanding()
    {
        for (int i = 0; i < 600 && Controller().IsFinishing(); ++i)
            Frames(1);
        ASSERT_FALSE(Controller().IsFinishing());
        Frames(15);
    }

    [[nodiscard]] int FoundationOf(int suit)
    {
        for (int k = 1; k <= 4; ++k)
            if (!Controller().targetN(k).empty() && Controller().targetN(k).front()->material == suit)
                return k;
        return 0;
    }
};

} // namespace

TEST_F(TableFinishLook, Finish_EndsWithEveryFoundationAKingToppedSuitAndNoCardShownElsewhere)
{
    StartFinish();
    RunToTheLastLanding();
    nlohmann::json table = Table();
    // The finish leaves its piles as they were, so a card that was already home is listed twice.
    std::map<std::pair<int, int>, nlohmann::json> cards;
    auto collect = [&](const nlohmann::json& pile) {
        for (const auto& card : pile)
            cards[{ card["rank"].get<int>(), card["suit"].get<int>() }] = card;
    };
    collect(table["stock"]);
    collect(table["waste"]);
    for (const auto& pile : table["columns"])
        collect(pile);
    for (const auto& pile : table["foundations"])
        collect(pile);
    ASSERT_EQ(cards.size(), 52u);
    for (const auto& [id, card] : cards) {
        int rank = card["rank"].get<int>();
        int suit = card["suit"].get<int>();
        int k = FoundationOf(suit);
        ASSERT_NE(k, 0) << rank << " " << suit;
        engine::Vec3 slot = Controller().tar[static_cast<size_t>(k - 1)]->transform().Position();
        EXPECT_NEAR(card["x"].get<float>(), slot.x, 1e-3) << rank << " " << suit;
        EXPECT_NEAR(card["y"].get<float>(), slot.y, 1e-3) << rank << " " << suit;
        EXPECT_TRUE(card["shown"].get<bool>()) << rank << " " << suit;
        EXPECT_TRUE(card["faceUp"].get<bool>()) << rank << " " << suit;
        // One layer for all, ordered by rank: the king lies on top of its suit.
        EXPECT_EQ(card["layer"], "Pick") << rank << " " << suit;
        EXPECT_EQ(card["order"], rank) << rank << " " << suit;
    }
}

TEST_F(TableFinishLook, Win_TheImagesWaitingOnEachFoundationShowItsSuitWithTheKingOnTop)
{
    StartFinish();
    RunToTheLastLanding();
    for (int i = 0; i < 120 && !Controller().flycard_win->ActiveSelf(); ++i)
        Frames(1);
    // The images gather on their foundations; the first of them sets off.
    Frames(2);
    auto* celebration = Controller().flycard_win->GetComponent<FlyCard>();
    ASSERT_NE(celebration, nullptr);
    ASSERT_GE(celebration->objects.size(), FlyCard::kFlights);
    for (int k = 1; k <= 4; ++k) {
        int suit = Controller().targetN(k).front()->material;
        for (int j = 0; j < 7; ++j) {
            auto* image = celebration->objects[static_cast<size_t>(k - 1) * 7 + static_cast<size_t>(j)]
                              ->GetComponent<engine::Image>();
            ASSERT_TRUE(image && image->sprite) << k << " " << j;
            EXPECT_EQ(image->sprite->name, engine::Sprites::Load(Card::FacePath(7 + j, suit))->name)
                << "foundation " << k << ", image " << j;
        }
    }
    EXPECT_EQ(Controller().targetN(4).front()->material, 4);
}
