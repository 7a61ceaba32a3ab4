/*
 * Checks a counter that shows pieces held against a maximum as a label, a bar and an icon. Each
 * showing test writes the store or credits pieces, builds a wired counter through the fixture and
 * compares what it displays. Changes reach a visible counter through events, while a hidden one
 * catches up when it is activated again. Maximums come from the piece table that the base fixture
 * fills.
 */
#include "rewards/GiveawaysPiecesItem.h"

#include "PrizeFixture.h"
#include "data/EventUtil.h"
#include "engine/ui/Slider.h"

#include <memory>
#include <string>

namespace {

using engine::GameObject;

class GiveawaysPiecesItemTest : public PrizeFixture {
protected:
    // The object stays inactive until every field is set, so the counter cannot start half wired;
    // the single step then lets its first frame run.
    GiveawaysPiecesItem& Counter(const std::string& type)
    {
        GameObject* object = GameObject::Create("Pieces_" + type);
        object->SetActive(false);
        auto* counter = object->AddComponent<GiveawaysPiecesItem>();
        counter->type = type;
        counter->icon = Child(*object, "icon")->AddComponent<engine::Image>();
        counter->slider = Child(*object, "slider")->AddComponent<engine::Slider>();
        counter->text = MakeText(*object, "text");
        counter->piecesIcon = [this](std::string_view asked) { return asked == "dyson" ? picture : nullptr; };
        object->SetActive(true);
        engine.Step();
        return *counter;
    }

    std::shared_ptr<engine::Sprite> picture = std::make_shared<engine::Sprite>();
};

TEST_F(GiveawaysPiecesItemTest, GiveawaysPiecesItem_ShowsHeldAgainstMaxAndRefreshesOnlyForItsType)
{
    SaveManager::Pieces_Dyson(3);
    GiveawaysPiecesItem& dyson = Counter("dyson");
    EXPECT_EQ(dyson.icon->sprite, picture);
    EXPECT_EQ(dyson.text->GetText(), "(3/10)");
    EXPECT_FLOAT_EQ(dyson.slider->Value(), 0.3f);

    // The store changes quietly; only an event for this type refreshes the counter.
    SaveManager::Pieces_Dyson(5);
    EventUtil::Send<EventEnum::ADD_PIECES_ITEM>(std::string("lv"));
    EXPECT_EQ(dyson.text->GetText(), "(3/10)");
    EventUtil::Send<EventEnum::ADD_PIECES_ITEM>(std::string("dyson"));
    EXPECT_EQ(dyson.text->GetText(), "(5/10)");
    EXPECT_FLOAT_EQ(dyson.slider->Value(), 0.5f);

    // Clearing has to notify the counter itself, since no frame runs before the text is read.
    DataManager::Instance().ClearPiecesAll();
    EXPECT_EQ(dyson.text->GetText(), "(0/10)");
    EXPECT_FLOAT_EQ(dyson.slider->Value(), 0);
}

TEST_F(GiveawaysPiecesItemTest, GiveawaysPiecesItem_PiecesCreditedWhileHiddenShowOnTheNextShowing)
{
    GiveawaysPiecesItem& dyson = Counter("dyson");
    dyson.gameObject().SetActive(false);
    DataManager::Instance().AddPiecesNum("dyson", 4);
    EXPECT_EQ(dyson.text->GetText(), "(0/10)") << "a hidden counter does not listen";
    dyson.gameObject().SetActive(true);
    EXPECT_EQ(dyson.text->GetText(), "(4/10)");
}

// The table has rows for dyson and lv only, so rouge has no maximum and the label falls back to
// -1.
TEST_F(GiveawaysPiecesItemTest, GiveawaysPiecesItem_PrizeWithoutARowShowsMaxMinusOneAndAnEmptyBar)
{
    SaveManager::Pieces_Rouge(7);
    GiveawaysPiecesItem& rouge = Counter("rouge");
    EXPECT_EQ(rouge.text->GetText(), "(7/-1)");
    EXPECT_FLOAT_EQ(rouge.slider->Value(), 0);

    // The bar is held divided by max, kept between 0 and 1: 12 of 10 gives 1 and -1 of 10 gives 0.
    // A max of 0 or less gives 0 without dividing.
    const struct {
        int held;
        int max;
        float bar;
    } cases[] = { { 0, 10, 0 }, { 3, 10, 0.3f }, { 10, 10, 1 }, { 12, 10, 1 }, { 5, 0, 0 }, { 5, -1, 0 },
        { -1, 10, 0 } };
    for (auto c : cases)
        EXPECT_FLOAT_EQ(GiveawaysPiecesItem::Fraction(c.held, c.max), c.bar) << c.held << "/" << c.max;
}

} // namespace
