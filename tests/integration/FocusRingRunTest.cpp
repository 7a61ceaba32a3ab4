#include "TableTestFixture.h"
#include "scenes/KeyboardBuilder.h"

namespace {

using Pile = std::vector<std::pair<int, int>>;

// The table scene with the keyboard and its focus ring over it.
class FocusRingRun : public TableTest {
protected:
    static constexpr const char* kKeysScene = "TableWithKeysScene";

    void SetUp() override
    {
        TableTest::SetUp();
        host->Engine().Scenes().Register(kKeysScene, [](engine::Scene&) {
            engine::GameObject* camera = engine::GameObject::Create("Main Camera");
            camera->SetTag("MainCamera");
            camera->AddComponent<engine::Camera>();
            engine::GameObject* root = engine::GameObject::Create("Game");
            scenes::BuildTable(root->transform());
            scenes::BuildKeyboard(root->transform());
        });
    }

    void DealWithKeys(int seed)
    {
        Do({ { "op", "seed" }, { "n", seed } });
        host->Engine().Scenes().LoadImmediately(kKeysScene);
        Frames(120);
    }

    void Key(const char* key) { Do({ { "op", "key" }, { "key", key } }); }
    nlohmann::json Focus() { return Do({ { "op", "state" } })["focus"]; }
};

} // namespace

// The five is covered by the four lying on it, so only the strip of it above the four can be
// tapped: the ring must take it there, and Enter then moves the five with the four onto the six,
// just as a tap there does.
TEST_F(FocusRingRun, Enter_MovesTheRunFromACoveredFaceUpCardAsATapThere)
{
    auto lay = [this] {
        DealWithKeys(3);
        Arrange({ { { 9, 2, false }, { 5, 1 }, { 4, 3 } }, {}, { { 6, 4 } } });
    };
    lay();
    // Tab starts on the first card a tap can reach: column 1's face-up five, above the four.
    Key("Tab");
    nlohmann::json focus = Focus();
    ASSERT_TRUE(focus.is_object());
    EXPECT_EQ(focus["rank"], 5);
    EXPECT_EQ(focus["suit"], 1);
    ASSERT_TRUE(focus["screen"].is_array());
    nlohmann::json column = Table()["columns"][0];
    ASSERT_EQ(column.size(), 3u);
    EXPECT_EQ(focus["screen"], column[1]["screen"]) << "the ring taps where a script's tap would";
    EXPECT_LT(focus["screen"][1].get<double>(), column[2]["screen"][1].get<double>())
        << "the five's uncovered strip lies above the four";

    Key("Return");
    Frames(60);
    nlohmann::json byEnter = Table();
    EXPECT_EQ(Ids(byEnter["columns"][2]), (Pile { { 6, 4 }, { 5, 1 }, { 4, 3 } }));
    EXPECT_EQ(Ids(byEnter["columns"][0]), (Pile { { 9, 2 } }));

    lay();
    Tap(5, 1);
    Frames(30);
    nlohmann::json byTap = Table();
    for (size_t k = 0; k < 7; ++k)
        EXPECT_EQ(Ids(byEnter["columns"][k]), Ids(byTap["columns"][k])) << "column " << k + 1;
    EXPECT_EQ(byEnter["countMoves"], byTap["countMoves"]);
}
