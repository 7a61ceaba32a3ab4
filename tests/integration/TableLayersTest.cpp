#include "TableTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace {

// Cards that move on their own, a hint's or a finish's, are watched frame by frame.
class TableLayers : public TableTest {
protected:
    // Runs the frames and counts those in which the card, away from its resting place, overlaps a
    // resting card; in each of them the card must be drawn above every resting card there.
    int ExpectDrawnAboveRestingCards(Card* moving, int frames)
    {
        int overlaps = 0;
        for (int frame = 0; frame < frames; ++frame) {
            host->Engine().Step();
            engine::Vec3 p = moving->transform().Position();
            if (std::abs(p.x - moving->temp_Pos.x) < 0.01f && std::abs(p.y - moving->temp_Pos.y) < 0.01f)
                continue;
            engine::Vec3 screen = engine::Camera::MainWorldToScreen(p);
            auto hits = engine::EventSystem::Current()->RaycastAll({ screen.x, screen.y });
            auto firstResting = std::find_if(hits.begin(), hits.end(), [moving](const auto& hit) {
                Card* card = hit.gameObject->template GetComponent<Card>();
                return card && card != moving && card->Layer() == "HAT";
            });
            if (firstResting == hits.end())
                continue;
            ++overlaps;
            auto self = std::find_if(hits.begin(), hits.end(),
                [moving](const auto& hit) { return hit.gameObject == &moving->gameObject(); });
            EXPECT_LT(self - hits.begin(), firstResting - hits.begin()) << "frame " << frame;
        }
        return overlaps;
    }
};

} // namespace

TEST_F(TableLayers, Hint_TheHintedCardSlidesOverItsDestination)
{
    struct Case {
        const char* name;
        std::vector<std::vector<C>> columns;
        std::vector<C> waste;
        C moving;
    };
    const Case cases[] = {
        { "from a column", { { { 5, 1 } }, {}, { { 6, 3 } } }, {}, { 5, 1 } },
        { "from the waste", { {}, {}, {}, {}, {}, {}, { { 6, 3 } } }, { { 5, 1 } }, { 5, 1 } },
        { "a run", { { { 5, 1 }, { 4, 3 } }, {}, { { 6, 3 } } }, {}, { 5, 1 } },
    };
    for (const Case& c : cases) {
        Deal(2);
        DataManager::Instance().pointHintTimes(5);
        Arrange(c.columns, {}, c.waste);
        Do({ { "op", "press" }, { "button", "btn_Hint" } });
        EXPECT_GT(ExpectDrawnAboveRestingCards(FindCard(c.moving.rank, c.moving.suit), 36), 0) << c.name;
        Frames(120);
        nlohmann::json table = Table();
        for (const auto& column : table["columns"])
            for (const auto& card : column)
                EXPECT_EQ(card["layer"], "HAT") << c.name;
    }
}

TEST_F(TableLayers, Finish_FlyingCardsAreDrawnAboveTheCardsStillResting)
{
    Deal(5);
    // The ace of column 7 flies to the top row across the cards resting in columns 2 to 6.
    std::vector<std::vector<C>> columns(7);
    for (int k = 2; k <= 5; ++k)
        columns[static_cast<size_t>(k - 1)] = { { 13, k - 1 } };
    columns[5] = { { 12, 1 } };
    columns[6] = { { 1, 1 } };
    Arrange(columns);
    Controller().btn_AutoComplete->gameObject().SetActive(true);
    Do({ { "op", "press" }, { "button", "btn_AutoComplete" } });
    EXPECT_GT(ExpectDrawnAboveRestingCards(FindCard(1, 1), 30), 0);
}
