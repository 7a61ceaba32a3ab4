#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Camera, ScreenAndWorldPointsRoundTrip)
{
    Engine engine;
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->gameObject().SetTag("MainCamera");
    camera->transform().SetPosition({ 0, 0, -10 });
    ASSERT_EQ(Camera::Main(), camera);

    EXPECT_EQ(camera->ScreenToWorldPoint({ 540, 960 }), (Vec3 { 0, 0, -10 }));
    EXPECT_EQ(camera->ScreenToWorldPoint({ 0, 0 }), (Vec3 { -5.4f, 9.6f, -10 }));
    EXPECT_EQ(camera->ScreenToWorldPoint({ 1080, 1920 }), (Vec3 { 5.4f, -9.6f, -10 }));
    for (Vec2 screen : { Vec2 { 12, 34 }, Vec2 { 777, 1500 }, Vec2 { 1080, 0 } }) {
        Vec3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen));
        EXPECT_NEAR(back.x, screen.x, 1e-3);
        EXPECT_NEAR(back.y, screen.y, 1e-3);
    }
    Vec3 screen = camera->WorldToScreenPoint({ 1, 3, 0 });
    EXPECT_FLOAT_EQ(screen.x, 640);
    EXPECT_FLOAT_EQ(screen.y, 660);
}

class InputTest : public ::testing::Test {
protected:
    InputTest() { Input::Install(engine); }
    void Finger(int id, TouchEvent::Phase phase, Vec2 at) { Input::Current()->Feed(id, { phase, at }); }
    Engine engine;
};

TEST_F(InputTest, SingleTouch_IgnoresASecondFingerUntilItLifts)
{
    Input::SetMultiTouchEnabled(false);
    Finger(0, TouchEvent::Phase::Down, { 100, 100 });
    engine.RunFrames(1);
    Finger(1, TouchEvent::Phase::Down, { 500, 500 });
    engine.RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2 { 100, 100 }));

    Finger(0, TouchEvent::Phase::Up, { 100, 100 });
    engine.RunFrames(2);
    Finger(1, TouchEvent::Phase::Move, { 520, 500 });
    engine.RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0) << "the ignored finger stays ignored while it is held";

    Input::SetMultiTouchEnabled(true);
    Finger(1, TouchEvent::Phase::Up, { 520, 500 });
    Finger(0, TouchEvent::Phase::Down, { 1, 1 });
    Finger(2, TouchEvent::Phase::Down, { 2, 2 });
    engine.RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(InputTest, DownAndUpInOneFrame_AreSeenOnTwoFrames)
{
    TouchQueue::Current()->Push({ TouchEvent::Phase::Down, { 10, 20 } });
    TouchQueue::Current()->Push({ TouchEvent::Phase::Up, { 10, 20 } });

    engine.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    engine.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    engine.RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, Moves_UpdatePositionDeltaAndPhase)
{
    TouchQueue::Current()->Push({ TouchEvent::Phase::Down, { 10, 10 } });
    engine.RunFrames(1);
    engine.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    TouchQueue::Current()->Push({ TouchEvent::Phase::Move, { 20, 10 } });
    TouchQueue::Current()->Push({ TouchEvent::Phase::Move, { 30, 15 } });
    engine.RunFrames(1);
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.position, (Vec2 { 30, 15 }));
    EXPECT_EQ(touch.deltaPosition, (Vec2 { 20, 5 }));
    EXPECT_EQ(Input::MousePosition(), (Vec2 { 30, 15 }));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

} // namespace
} // namespace engine
