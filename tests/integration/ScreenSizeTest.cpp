/*
 * Measures the height of the table's rows in the default 540 by 960 window, starts the game again
 * in a 600 by 800 one and compares. Heights are kept as plain floats, because each start replaces
 * the session and its objects; the helpers look objects up by name at every reading. The dealt
 * cards are then held against the rows, and a resize is followed by a new deal.
 */
#include "ShellSession.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class ScreenSize : public ShellSession {
protected:
    [[nodiscard]] float StockButtonY()
    {
        engine::GameObject* button = engine::GameObject::Find("btn_NextCard");
        EXPECT_TRUE(button);
        return button ? button->transform().Position().y : 0;
    }
    [[nodiscard]] float Y(const char* name)
    {
        engine::GameObject* object = engine::GameObject::Find(name);
        EXPECT_TRUE(object) << name;
        return object ? object->transform().Position().y : 0;
    }
    [[nodiscard]] engine::Application& Device()
    {
        return *session->Host().Engine().GetSystem<engine::Application>();
    }
};

TEST_F(ScreenSize, Layout_LowersEveryRowTogetherOnANearlySquareWindowAndTheCardsSitOnThem)
{
    StartAtTable();
    EXPECT_EQ(Device().ScreenWidth(), 540) << "the default window";
    EXPECT_EQ(Device().ScreenHeight(), 960);
    const float tallStock = StockButtonY();
    const float tallColumn = Y("hori1");
    const float tallFoundation = Y("tar1");
    const float tallWaste = Y("CardsPos1");

    StartAtTable(nlohmann::json::object(), 600, 800);
    EXPECT_EQ(Device().ScreenWidth(), 600);
    EXPECT_EQ(Device().ScreenHeight(), 800);
    // The stock button, tar1 and CardsPos1 drop by 0.45 but hori1 by 0.25, so the gap between them
    // narrows by 0.2.
    EXPECT_NEAR(StockButtonY(), tallStock - 0.45f, 1e-4);
    EXPECT_NEAR(Y("tar1"), tallFoundation - 0.45f, 1e-4);
    EXPECT_NEAR(Y("CardsPos1"), tallWaste - 0.45f, 1e-4);
    EXPECT_NEAR(Y("hori1"), tallColumn - 0.25f, 1e-4);
    // The dealt cards lie on the lowered rows: the first column's card on its slot, the stock under
    // its button.
    nlohmann::json table = State()["table"];
    EXPECT_NEAR(table["columns"][0][0]["y"].get<float>(), Y("hori1"), 1e-3);
    ASSERT_FALSE(table["stock"].empty());
    EXPECT_NEAR(table["stock"][0]["y"].get<float>(), StockButtonY(), 1e-3);

    // A resize during the deal leaves the rows under the cards; the next deal takes the new shape.
    Device().SetScreenSize(540, 960);
    // Two frames would let a row that follows the window at once move, so an unchanged height here
    // means something.
    Frames(2);
    EXPECT_NEAR(StockButtonY(), tallStock - 0.45f, 1e-4);
    NewDeal();
    EXPECT_NEAR(StockButtonY(), tallStock, 1e-4);
    EXPECT_NEAR(Y("hori1"), tallColumn, 1e-4);
}
