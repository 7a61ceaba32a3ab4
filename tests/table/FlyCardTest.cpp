/*
 * Tests the winning animation, in which 28 pictures gather on four foundations, fly one by one to
 * their resting places, bounce and then rock there. The fixture builds the pictures and
 * foundations at positions that can be worked out from their index. The tests activate the root,
 * advance the engine's time and compare positions, tilt and the count of flown pictures. A last
 * test, apart from the animation, covers the sorting of a card list by rank.
 */
#include "table/FlyCard.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "table/Card.h"
#include "table/CardController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class FlyCardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = engine::GameObject::Create("flycard_win");
        // The root stays inactive while the scene is put together, so the animation begins when a
        // test activates it, with its pictures and foundations in place.
        root->SetActive(false);
        for (int i = 0; i < 28; ++i) {
            engine::GameObject* picture = engine::GameObject::Create("FlyCard", &root->transform());
            // Picture i rests at x = i, y = -5, far from the foundations at x = 100 to 400, y =
            // 50, so a position tells at once where a picture is.
            picture->transform().SetPosition({ static_cast<float>(i), -5, 0 });
            picture->AddComponent<engine::Image>()->SetEnabled(false);
        }
        fly = root->AddComponent<FlyCard>();
        engine::Transform** slots[4] = { &fly->tar1, &fly->tar2, &fly->tar3, &fly->tar4 };
        for (int k = 0; k < 4; ++k) {
            engine::GameObject* slot = engine::GameObject::Create("tar");
            slot->transform().SetPosition({ 100.0f * static_cast<float>(k + 1), 50, 0 });
            *slots[k] = &slot->transform();
        }
    }

    engine::Vec3 At(size_t i) { return fly->objects.at(i)->transform().Position(); }
    bool Enabled(size_t i) { return fly->objects.at(i)->GetComponent<engine::Image>()->Enabled(); }

    engine::Engine engine;
    engine::GameObject* root = nullptr;
    FlyCard* fly = nullptr;
};

TEST_F(FlyCardTest, FlyCard_SevenImagesLeaveEachFoundationOneAfterAnotherAndLandBackHome)
{
    root->SetActive(true);
    ASSERT_EQ(fly->objects.size(), 28u);
    EXPECT_FALSE(Enabled(0));
    // Two waits of 0.01 s: the images gather on their foundations, the first one sets off.
    engine.RunFrames(2);
    // Starts at 1 because picture 0 has already set off.
    for (size_t i = 1; i < 28; ++i) {
        EXPECT_TRUE(Enabled(i));
        // Seven pictures share a foundation: 0 to 6 give 0 and stand at x = 100, 21 to 27 give 3
        // and stand at x = 400.
        size_t foundation = i / 7;
        EXPECT_FLOAT_EQ(At(i).x, 100.0f * static_cast<float>(foundation + 1)) << i;
        EXPECT_FLOAT_EQ(At(i).y, 50) << i;
    }
    EXPECT_EQ(fly->Flown(), 1);
    // One picture leaves every 0.15 s, so thirteen intervals after the first departure 14 have
    // flown and the last still waits on its foundation.
    engine.RunFor(0.15 * 13);
    EXPECT_EQ(fly->Flown(), 14);
    EXPECT_FLOAT_EQ(At(27).x, 400);
    // Fourteen more intervals send off the rest, and the extra 0.6 s lets the last ones land.
    engine.RunFor(0.15 * 14 + 0.6);
    EXPECT_EQ(fly->Flown(), 28);
    for (size_t i = 0; i < 28; ++i) {
        EXPECT_NEAR(At(i).x, static_cast<float>(i), 1e-4) << i;
        EXPECT_NEAR(At(i).y, -5, 1e-4) << i;
    }

    // Shown again, it plays again from the same resting places.
    root->SetActive(false);
    root->SetActive(true);
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(At(27).x, 400);
    engine.RunFor(0.15 * 28 + 0.6);
    // Picture 27 returns to 27, so the second showing did not take the foundation, or some point
    // on the way, for its home.
    EXPECT_NEAR(At(27).x, 27, 1e-4);
}

TEST_F(FlyCardTest, FlyCard_PicturesBounceAsTheyLandThenRockWithoutLeavingTheirPlaces)
{
    root->SetActive(true);
    engine.RunFrames(2);
    // The first picture falls 55 units onto its place; on the way down it touches it and bounces up.
    std::vector<float> height;
    for (int frame = 0; frame < 32; ++frame) {
        // Adding 5 gives the height above the resting place, which lies at y = -5.
        height.push_back(At(0).y + 5);
        engine.RunFrames(1);
    }
    bool bounced = false;
    // A bounce shows as a frame lower than both the one before and the one after it. A plain fall
    // has no such low point.
    for (size_t i = 1; i + 1 < height.size(); ++i)
        bounced = bounced || (height[i] < height[i - 1] && height[i] < height[i + 1]);
    EXPECT_TRUE(bounced);
    EXPECT_NEAR(height.back(), 0, 1e-4);

    engine.RunFor(0.15 * 28 + 0.6);
    // The largest tilt seen over all pictures and frames. Without it the test would also pass if
    // the pictures hung still.
    float widest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine.RunFrames(1);
        for (size_t i = 0; i < 28; ++i) {
            EXPECT_NEAR(At(i).x, static_cast<float>(i), 1e-4) << i;
            EXPECT_NEAR(At(i).y, -5, 1e-4) << i;
            float z = fly->objects[i]->transform().LocalEulerAngles().z;
            // Brings the angle into the range around zero, so that 354 degrees counts as a tilt of
            // -6.
            z = z > 180 ? z - 360 : z;
            EXPECT_LE(std::abs(z), 6.01f) << i;
            widest = std::max(widest, std::abs(z));
        }
    }
    EXPECT_GT(widest, 4.0f);

    // Shown again, every picture starts upright.
    root->SetActive(false);
    root->SetActive(true);
    engine.RunFrames(2);
    for (size_t i = 0; i < 28; ++i)
        EXPECT_FLOAT_EQ(fly->objects[i]->transform().LocalEulerAngles().z, 0) << i;
}

TEST(BubbleSortTest, BubbleSort_OrdersByRankAndKeepsTheDeckOrderOfEqualRanks)
{
    engine::Engine engine;
    struct DeckCard {
        int rank;
        int suit;
    };
    // The suits of rank 1 come as 4, 2, 1 and those of rank 3 as 1, 2, so sorting by suit in
    // either direction would break one of the two groups.
    const DeckCard deck[] = { { 3, 1 }, { 1, 4 }, { 3, 2 }, { 1, 2 }, { 2, 3 }, { 1, 1 } };
    CardList cards;
    for (const DeckCard& s : deck) {
        Card* card = engine::GameObject::Create("Card")->AddComponent<Card>();
        card->number = s.rank;
        card->material = s.suit;
        cards.push_back(card);
    }
    CardController::BubbleSort(cards);
    std::vector<std::pair<int, int>> sorted;
    for (Card* card : cards)
        sorted.emplace_back(card->number, card->material);
    EXPECT_EQ(sorted,
        (std::vector<std::pair<int, int>> { { 1, 4 }, { 1, 2 }, { 1, 1 }, { 2, 3 }, { 3, 1 }, { 3, 2 } }));
}

} // namespace
