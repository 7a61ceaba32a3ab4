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
    [[nodiscard]] engine::Application& Device() { return *host->Engine().GetSystem<engine::Application>(); }
};

TEST_F(ScreenSize, Layout_FollowsTheWindowsShapeFromStartAndOnResize)
{
    StartAtTable();
    EXPECT_EQ(Device().ScreenWidth(), 540) << "the default window";
    EXPECT_EQ(Device().ScreenHeight(), 960);
    float tall = StockButtonY();

    // A nearly square window lowers the table from the start.
    StartAtTable(nlohmann::json::object(), 600, 800);
    EXPECT_EQ(Device().ScreenWidth(), 600);
    EXPECT_EQ(Device().ScreenHeight(), 800);
    EXPECT_NEAR(StockButtonY(), tall - 0.45f, 1e-4);

    // Resized to a tall shape and back, the table moves up and down again, once each way.
    const std::pair<std::pair<int, int>, float> resizes[]
        = { { { 540, 960 }, 0 }, { { 1080, 1920 }, 0 }, { { 750, 1000 }, 0.45f }, { { 700, 1000 }, 0.45f } };
    for (auto [size, lowered] : resizes) {
        Device().SetScreenSize(size.first, size.second);
        Frames(2);
        EXPECT_NEAR(StockButtonY(), tall - lowered, 1e-4) << size.first << "x" << size.second;
    }
}
