#include "ShellSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Box {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// An object's rectangle on the screen, in reference pixels with y down.
Box ScreenBox(engine::GameObject& object)
{
    auto& rect = engine::RectTransform::Of(object);
    engine::Rect local = rect.GetRect();
    engine::Vec2 a = rect.LocalToScreen({ local.x, local.y });
    engine::Vec2 b = rect.LocalToScreen({ local.x + local.width, local.y + local.height });
    return { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) };
}

std::string PathOf(engine::GameObject& object)
{
    std::string path = object.Name();
    for (engine::Transform* parent = object.transform().Parent(); parent; parent = parent->Parent())
        path.insert(0, parent->gameObject().Name() + "/");
    return path;
}

struct Insets {
    int top;
    int bottom;
};

} // namespace

class SafeArea : public ShellSession {
protected:
    void StartWith(Insets insets)
    {
        GameSession::Options options = GameSession::With(7, true);
        options.safeAreaTop = insets.top;
        options.safeAreaBottom = insets.bottom;
        ASSERT_NO_FATAL_FAILURE(Launch(options));
        ASSERT_EQ(State()["panels"]["launchPanel"], nullptr) << "the launch bar did not finish";
    }

    Box BoxOf(const char* name)
    {
        engine::GameObject* object = engine::GameObject::Find(name);
        EXPECT_TRUE(object) << name;
        return object ? ScreenBox(*object) : Box {};
    }
};

// Every button of the game scene, on the table or in any panel shown or hidden, including the ad
// screens: none reaches into an inset. A backdrop that takes a tap anywhere on the screen may, since
// the rest of it can be pressed.
TEST_F(SafeArea, Layout_KeepsEveryButtonOutOfTheInsets)
{
    for (Insets insets : { Insets { 120, 80 }, Insets { 240, 240 } }) {
        SCOPED_TRACE(std::to_string(insets.top) + "," + std::to_string(insets.bottom));
        ASSERT_NO_FATAL_FAILURE(StartWith(insets));
        const float safeTop = static_cast<float>(insets.top);
        const float safeBottom = static_cast<float>(engine::kReferenceHeight - insets.bottom);
        int buttons = 0;
        for (const auto& object : session->Host().Engine().GetWorld().Objects()) {
            if (object->IsDestroyed() || !object->GetComponent<engine::Button>())
                continue;
            ++buttons;
            Box box = ScreenBox(*object);
            bool backdrop = box.top <= 0 && box.bottom >= static_cast<float>(engine::kReferenceHeight);
            if (backdrop)
                continue;
            EXPECT_GE(box.top, safeTop) << PathOf(*object);
            EXPECT_LE(box.bottom, safeBottom) << PathOf(*object);
        }
        EXPECT_GT(buttons, 100) << "the panels' buttons were looked at too";
    }
}

// The menu bar and the table's bottom row move in by their insets, and what lies between them keeps
// its place: the foundations and the stock clear of the bar, the counters on the corners of their
// buttons, the cards on their slots; and touches still reach what they are aimed at.
TEST_F(SafeArea, Layout_MovesTheEdgesInAndKeepsWhatRidesOnThem)
{
    ASSERT_NO_FATAL_FAILURE(StartWith({ 0, 0 }));
    const Box bar = BoxOf("TopBar");
    const Box stock = BoxOf("btn_NextCard");
    const Box hint = BoxOf("btn_Hint");
    const Box badge = BoxOf("hotHint");
    const Box share = BoxOf("f_ShareFB");

    ASSERT_NO_FATAL_FAILURE(StartWith({ 120, 80 }));
    EXPECT_FLOAT_EQ(BoxOf("TopBar").top, bar.top + 120);
    EXPECT_NEAR(BoxOf("btn_NextCard").top, stock.top + 120, 1e-3);
    EXPECT_LE(BoxOf("TopBar").bottom, BoxOf("tar1").top) << "the foundations stay clear of the bar";
    EXPECT_LE(BoxOf("TopBar").bottom, BoxOf("btn_NextCard").top) << "the stock stays clear of the bar";
    EXPECT_NEAR(BoxOf("btn_Hint").bottom, hint.bottom - 80, 1e-3);
    EXPECT_NEAR(BoxOf("f_ShareFB").bottom, share.bottom - 80, 1e-3);
    EXPECT_NEAR(BoxOf("hotHint").top - BoxOf("btn_Hint").top, badge.top - hint.top, 1e-3);
    EXPECT_NEAR(BoxOf("hotHint").right - BoxOf("btn_Hint").right, badge.right - hint.right, 1e-3);
    // The table's background still covers the whole screen.
    Box cloth = BoxOf("BG916");
    EXPECT_LE(cloth.top, 1e-3);
    EXPECT_GE(cloth.bottom, engine::kReferenceHeight - 1e-3);

    nlohmann::json table = State()["table"];
    ASSERT_FALSE(table["stock"].empty());
    EXPECT_NEAR(table["stock"][0]["screen"][1].get<float>(),
        (BoxOf("btn_NextCard").top + BoxOf("btn_NextCard").bottom) / 2, 100);
    // Each press on a table of its own, as some open a panel over the rest.
    for (const char* name : { "btn_Hint", "btn_Undo", "btn_Setting", "OnGoldBtn" }) {
        ASSERT_NO_FATAL_FAILURE(StartWith({ 120, 80 }));
        EXPECT_EQ(Press(name)["hit"], name) << name;
    }
}
