/*
 * Drives the coin shower and the panel open and close animations on a real engine, one simulated
 * frame at a time, and checks what the scene looks like between steps. The shower creates its
 * coins as children of a panel, so the tests follow it by counting the children that are still
 * alive and by a callback that counts or records the landing. The engine must exist before
 * sprites, objects or tweens are made, and the fixture's member order provides that. The panel
 * tests build on the same fixture and watch scale, interactivity and destruction.
 */
#include "effects/PlayFlyToMenu.h"
#include "effects/UIEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

// A fixed seed makes the random coin paths and timings the same on each run.
engine::Engine::Options Seeded(uint32_t seed)
{
    engine::Engine::Options options;
    options.seed = seed;
    options.seeded = true;
    return options;
}

class CoinShowerTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the engine already exists when the runner
    // is fetched.
    CoinShowerTest() { (void)engine::TweenRunner::Get(); }

    [[nodiscard]] int Live(GameObject& parent) const
    {
        int live = 0;
        // A destroyed coin can still be listed as a child until the frame ends, so the flag
        // decides, not the list length.
        for (engine::Transform* child : parent.transform().Children())
            live += child->gameObject().IsDestroyed() ? 0 : 1;
        return live;
    }

    // A shower whose coins fly under the top panel to a target at (300, 900).
    PlayFlyToMenu* MakeShower()
    {
        GameObject* top = GameObject::Create("topPanel");
        GameObject* target = GameObject::Create("target");
        target->transform().SetPosition({ 300, 900, 0 });
        auto* shower = GameObject::Create("Shower")->AddComponent<PlayFlyToMenu>();
        shower->topPanel = top;
        shower->target = target;
        shower->sprite = coin;
        return shower;
    }

    // Must stay above coin: members are built in declaration order, and the sprite is made once
    // the engine is up.
    engine::Engine engine { Seeded(7) };
    std::shared_ptr<engine::Sprite> coin
        = engine::Sprites::FromTexture(engine::Sprites::WhiteTexture(), "coin");
};

TEST_F(CoinShowerTest, PlayFlyToMenu_RunsItsActionOnceAfterTheLastCoin)
{
    PlayFlyToMenu* shower = MakeShower();
    GameObject* top = shower->topPanel.get();

    int actions = 0;
    shower->OnAnimatorFlyToGold({ 500, 500, 0 }, 5, [&] { ++actions; });
    EXPECT_EQ(shower->count, 5);
    EXPECT_EQ(Live(*top), 5);

    // Each coin takes 0.1 s, then 0.2 to 0.7 s, then 0.2 to 0.5 s: all are home within 1.3 s.
    while (Live(*top) > 0 && engine.frameCount < 120) {
        // Checked after each step, so the action has to run in the very frame that leaves no live
        // coin. The limit of 120 frames ends the loop if a coin never lands.
        engine.Step();
        EXPECT_EQ(actions, Live(*top) == 0 ? 1 : 0) << "at frame " << engine.frameCount;
    }
    EXPECT_EQ(Live(*top), 0);
    EXPECT_EQ(shower->count, 0);
    engine.RunFor(1);
    EXPECT_EQ(actions, 1);
}

TEST_F(CoinShowerTest, PlayFlyToMenu_CoinsScatterAndLandOnTheTarget)
{
    PlayFlyToMenu* shower = MakeShower();
    GameObject* top = shower->topPanel.get();

    shower->OnAnimatorFlyToGold({ 500, 500, 0 }, 5, nullptr);
    std::vector<engine::Ref<GameObject>> coins;
    for (engine::Transform* child : top->transform().Children())
        coins.push_back(&child->gameObject());
    engine.RunFor(0.12);
    // The swirl points are drawn per coin within 100 of the start.
    int apart = 0;
    // Coin 0 is the reference for the distance, and the half unit above 100 is slack for the
    // limits.
    for (size_t i = 1; i < coins.size(); ++i) {
        engine::Vec3 a = coins[i]->transform().Position();
        apart += (a - coins[0]->transform().Position()).Length() > 1 ? 1 : 0;
        EXPECT_LE(std::abs(a.x - 500), 100.5f);
        EXPECT_LE(std::abs(a.y - 500), 100.5f);
    }
    EXPECT_GT(apart, 0);
    engine.RunFor(1.5);

    // A one-coin shower's action runs as its coin lands, before the coin is removed at the frame's end.
    for (int i = 0; i < 5; ++i) {
        // The callback captures this by reference and reads it at landing, which lets it be filled
        // after the call, once the coin exists.
        engine::Ref<GameObject> single;
        engine::Vec3 landed;
        shower->OnAnimatorFlyToGold({ 500, 500, 0 }, 1, [&] { landed = single->transform().Position(); });
        single = &top->transform().Children().back()->gameObject();
        engine.RunFor(1.5);
        EXPECT_NEAR(landed.x, 300, 1e-3f);
        EXPECT_NEAR(landed.y, 900, 1e-3f);
    }
}

TEST_F(CoinShowerTest, PlayFlyToMenu_NoCoinsStillLetsTheCallerGoOn)
{
    // Neither panel nor target is set, so a shower of zero coins has to manage without them.
    auto* shower = GameObject::Create("Shower")->AddComponent<PlayFlyToMenu>();
    shower->sprite = coin;
    int actions = 0;
    shower->OnAnimatorFlyToGold({}, 0, [&] { ++actions; });
    engine.RunFor(1);
    EXPECT_EQ(actions, 1);
}

TEST_F(CoinShowerTest, UIEffect_ShowerFliesTenCoinsUnderTheGivenPanel)
{
    auto* effect = GameObject::Create("UIEffect")->AddComponent<UIEffect>();
    EXPECT_EQ(UIEffect::Instance.get(), effect);
    GameObject* top = GameObject::Create("topPanel");
    effect->OnAnimatorFlyToGold({ 0, 0, 0 }, *top, coin, { 100, 100, 0 });
    EXPECT_EQ(Live(*top), 10);
    engine.RunFor(1.5);
    EXPECT_EQ(Live(*top), 0);
}

// Adds a panel with the two parts the pop animations work on, a canvas group and a child to scale.
class PopTest : public CoinShowerTest {
protected:
    PopTest()
    {
        effect = GameObject::Create("UIEffect")->AddComponent<UIEffect>();
        panel = GameObject::Create("Panel");
        group = panel->AddComponent<engine::CanvasGroup>();
        rootChild = GameObject::Create("Root", &panel->transform());
    }

    UIEffect* effect = nullptr;
    GameObject* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    GameObject* rootChild = nullptr;
};

TEST_F(PopTest, OpenPanel_GrowsToFullScaleInEightFramesThenTurnsInteractive)
{
    engine.Step(); // a frame has passed, so the frame time is 1/60 s
    group->interactable = false;
    effect->OpenPanel(*panel);
    // The call itself makes the first growth step, before the engine advances: 0.5 + 4.2 / 60 =
    // 0.57.
    EXPECT_FLOAT_EQ(rootChild->transform().LocalScale().x, 0.5f + 4.2f / 60);
    EXPECT_FALSE(group->interactable);

    int frames = 0;
    while (!group->interactable && frames < 60) {
        engine.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    // Exact on purpose: further steps of 0.07 from 0.57 would go from 0.99 to 1.06, so the scale
    // has to be held at 1.
    EXPECT_EQ(rootChild->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
    engine.RunFor(0.5);
    // The shake comes back to full scale.
    EXPECT_NEAR(rootChild->transform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(PopTest, ClosePanel_ShrinksFadesAndDestroysThePanel)
{
    // The reference turns false once the panel is destroyed, where the raw pointer would dangle.
    // Destruction has to fall after frame 7 and by frame 10.
    engine::Ref<GameObject> closing = panel;
    engine.Step();
    effect->ClosePanel(*panel);
    EXPECT_FALSE(group->interactable);
    engine.RunFrames(7);
    EXPECT_TRUE(closing);
    engine.RunFrames(3);
    EXPECT_FALSE(closing);
}

TEST_F(PopTest, OpenPanel_PanelWithoutItsPartsIsLeftAlone)
{
    GameObject* bare = GameObject::Create("Bare");
    effect->OpenPanel(*bare);
    effect->ClosePanel(*bare);
    engine.RunFor(1);
    EXPECT_FALSE(bare->IsDestroyed());
}

} // namespace
