/*
 * Drives SDL finger and mouse events through SdlPointer into the touch queue and checks the
 * touches Input reports. SdlPointer remembers which presses are held between events, and Input
 * turns the queue into touches when a frame runs, so a test sends events, runs a frame and then
 * reads. A lifted touch is still reported as Ended for one frame and is gone in the next, which is
 * why several tests run two frames after a lift. Positions are checked on the 1080 x 1920
 * reference canvas.
 */
#include "engine/backend/sdl/SdlPointer.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/TouchQueue.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

// The id given to the translator as its own window; events carry it too unless a test passes
// another.
constexpr uint32_t kWindow = 7;
// Stands for a real touch screen; it must differ from SDL_MOUSE_TOUCHID, the device SDL names for
// fingers made from the mouse.
constexpr SDL_TouchID kScreen = 42;

// The window's fingers and mouse through the input layer: SDL events as the window would pump
// them, translated for a 540x960 window (half the reference canvas), then one frame of input.
class WindowTouch : public ::testing::Test {
protected:
    WindowTouch() { Input::Install(engine); }

    // Reads the window's size at each event, so a test that changes width affects the events it
    // sends afterwards.
    void Send(const SDL_Event& event)
    {
        pointer.Translate(event, kWindow, width, height, *TouchQueue::Current());
    }

    // SDL gives finger positions as fractions of the window, so 0.25 across 540 px is pixel 135,
    // or 270 on the canvas.
    void Finger(uint32_t type, SDL_FingerID finger, float x, float y, SDL_TouchID device = kScreen,
        uint32_t window = kWindow)
    {
        // Zeroed first, so the fields not set here have a known value.
        SDL_Event event {};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.windowID = window;
        Send(event);
    }

    // Mouse positions are whole window pixels, unlike the fractions of a finger. SDL_Event is a
    // union and motion and button events are laid out differently, so the type decides which
    // member is filled.
    void Mouse(uint32_t type, int x, int y, uint32_t which = 0)
    {
        SDL_Event event {};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = kWindow;
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = kWindow;
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        Send(event);
    }

    // Finds a touch by its id, because its place in the list says nothing about which finger it
    // is. Returns null when no such touch is held, so callers assert the result before using it.
    const Touch* Held(int fingerId)
    {
        for (const Touch& touch : Input::Current()->Touches())
            if (touch.fingerId == fingerId)
                return &touch;
        return nullptr;
    }

    Engine engine;
    SdlPointer pointer;
    int width = 540;
    int height = 960;
};

TEST_F(WindowTouch, Fingers_OneFingerIsTouchZeroAtItsCanvasPoint)
{
    // With multi-touch off, a single finger must still work as touch 0. SDL's own finger id, 11,
    // is not what Input reports.
    Input::SetMultiTouchEnabled(false);
    Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
    engine.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position, (Vec2 { 270, 960 }));
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "touch 0 is the primary pointer, as the mouse is";

    Finger(SDL_FINGERMOTION, 11, 0.5f, 0.75f);
    engine.RunFrames(1);
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.position, (Vec2 { 540, 1440 }));
    // The delta is in canvas units since the last frame: 540 - 270 and 1440 - 960.
    EXPECT_EQ(touch.deltaPosition, (Vec2 { 270, 480 }));

    Finger(SDL_FINGERUP, 11, 0.5f, 0.75f);
    engine.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    engine.RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(WindowTouch, Fingers_ASecondFingerCountsOnlyWithMultiTouch)
{
    // Both modes run on the same engine and pointer, so each pass must end with no finger held, or
    // it would spoil the next one.
    for (bool multiTouch : { false, true }) {
        SCOPED_TRACE(multiTouch ? "multi-touch" : "single touch");
        Input::SetMultiTouchEnabled(multiTouch);
        Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
        engine.RunFrames(1);
        Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
        Finger(SDL_FINGERMOTION, 1, 0.2f, 0.1f);
        engine.RunFrames(1);
        ASSERT_EQ(Input::TouchCount(), multiTouch ? 2 : 1);
        ASSERT_TRUE(Held(0));
        // Finger 1 moved to 0.2 and 0.1 of the canvas: 216 and 192.
        EXPECT_EQ(Held(0)->position, (Vec2 { 216, 192 })) << "the second finger does not move the first";
        if (multiTouch) {
            ASSERT_TRUE(Held(1));
            EXPECT_EQ(Held(1)->position, (Vec2 { 972, 1728 }));
        }

        // The first finger lifts; the second goes on as it was (held, or ignored) and never becomes
        // touch 0, and the next finger down takes touch 0 again.
        Finger(SDL_FINGERUP, 1, 0.2f, 0.1f);
        // The first frame reports touch 0 as Ended and the second drops it, which frees id 0 for
        // the third finger.
        engine.RunFrames(2);
        Finger(SDL_FINGERMOTION, 2, 0.8f, 0.9f);
        Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
        engine.RunFrames(1);
        // Without multi-touch, finger 2 stays ignored even while it is the only one down, so the
        // one touch counted here is finger 3.
        EXPECT_EQ(Input::TouchCount(), multiTouch ? 2 : 1);
        ASSERT_TRUE(Held(0));
        EXPECT_EQ(Held(0)->position, (Vec2 { 540, 960 }));
        EXPECT_EQ(Held(0)->phase, TouchPhase::Began);
        if (multiTouch) {
            ASSERT_TRUE(Held(1));
            EXPECT_EQ(Held(1)->position, (Vec2 { 864, 1728 }));
        }

        Finger(SDL_FINGERUP, 2, 0.8f, 0.9f);
        Finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
        engine.RunFrames(2);
        EXPECT_EQ(Input::TouchCount(), 0);
        EXPECT_FALSE(pointer.Pressed());
    }
}

TEST_F(WindowTouch, Fingers_ALiftOutsideTheWindowStillEndsTheDrag)
{
    Input::SetMultiTouchEnabled(false);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    engine.RunFrames(1);
    // Past the window's right edge and above its top, where no window lies under the finger.
    Finger(SDL_FINGERMOTION, 5, 1.4f, -0.3f, kScreen, 0);
    engine.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    // The point is held to the canvas: 1.4 across becomes 1080 and -0.3 down becomes 0.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2 { 1080, 0 })) << "kept on the canvas's edge";
    // The event names window 0 instead of the translator's own. A finger already held is followed
    // by its id all the same, or the drag would never end.
    Finger(SDL_FINGERUP, 5, 1.5f, -0.2f, kScreen, 0);
    engine.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2 { 1080, 0 }));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    engine.RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(pointer.Pressed());
}

TEST_F(WindowTouch, Fingers_APressInTheLetterboxBarsIsNoTouch)
{
    // Widened to 1000 px, the canvas (540 wide) has 230 px bars at its sides.
    width = 1000;
    Input::SetMultiTouchEnabled(true);
    // A tenth of 1000 px is pixel 100, short of the 230 px where the canvas begins.
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f);
    engine.RunFrames(1);
    // This carries the finger onto the canvas, but whether it counts was settled where it came
    // down.
    Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    engine.RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0) << "a finger that came down in a bar never becomes a touch";
    Finger(SDL_FINGERDOWN, 2, 0.25f, 0.5f);
    engine.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "the finger in the bar holds no touch";
    // Pixel 250 is 20 px into the canvas, and the canvas is shown at half size, so x is 40.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 40, 1e-3);
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 2, 0.25f, 0.5f);
    engine.RunFrames(2);
    EXPECT_EQ(Input::TouchCount(), 0);
}

// Each press told twice, by SDL's mouse made from a finger and by its finger made from the mouse,
// is seen once.
TEST_F(WindowTouch, Emulation_APressToldTwiceIsOneTouch)
{
    Input::SetMultiTouchEnabled(true);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // SDL_TOUCH_MOUSEID marks mouse events that SDL made from a finger; the finger has already
    // told the press, so they are dropped.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEMOTION, 280, 480, SDL_TOUCH_MOUSEID);
    engine.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    // The mouse copy moved to pixel 280, which would read as 560, so the unchanged 540 shows that
    // its motion was not used.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2 { 540, 960 }));
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 280, 480, SDL_TOUCH_MOUSEID);
    engine.RunFrames(2);
    EXPECT_EQ(Input::TouchCount(), 0);

    Mouse(SDL_MOUSEBUTTONDOWN, 54, 96);
    // The reverse case: the mouse is real, and the finger on device SDL_MOUSE_TOUCHID is its copy.
    Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);
    engine.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2 { 108, 192 }));
    Finger(SDL_FINGERMOTION, 0, 0.3f, 0.1f, SDL_MOUSE_TOUCHID);
    Mouse(SDL_MOUSEMOTION, 108, 96);
    engine.RunFrames(1);
    // The two motions disagree on purpose: the mouse's pixel 108 gives 216, while the copied
    // finger's 0.3 would give 324.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2 { 216, 192 }));
    Mouse(SDL_MOUSEBUTTONUP, 108, 96);
    Finger(SDL_FINGERUP, 0, 0.3f, 0.1f, SDL_MOUSE_TOUCHID);
    engine.RunFrames(2);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(pointer.Pressed());
}

TEST_F(WindowTouch, Mouse_HeldAsTouchZeroLeavesAFingerTheNextTouch)
{
    Input::SetMultiTouchEnabled(true);
    Mouse(SDL_MOUSEBUTTONDOWN, 54, 96);
    engine.RunFrames(1);
    Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    // Had this press been taken as new, touch 0 would have jumped to x = 120.
    Mouse(SDL_MOUSEBUTTONDOWN, 60, 96);
    engine.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    ASSERT_TRUE(Held(0));
    EXPECT_EQ(Held(0)->position, (Vec2 { 108, 192 })) << "a second press of a held button is no new touch";
    ASSERT_TRUE(Held(1));
    EXPECT_EQ(Held(1)->position, (Vec2 { 540, 960 }));
    Mouse(SDL_MOUSEBUTTONUP, 54, 96);
    Finger(SDL_FINGERUP, 9, 0.5f, 0.5f);
    engine.RunFrames(2);
    EXPECT_EQ(Input::TouchCount(), 0);
}

} // namespace
} // namespace engine
