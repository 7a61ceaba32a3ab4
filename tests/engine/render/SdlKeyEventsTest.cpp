#include "engine/backend/sdl/SdlKeyEvents.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// SDL's own numbers, which the test cannot include: key codes are the characters, and the event
// types and modifier bits are those of SDL_events.h and SDL_keycode.h.
constexpr uint32_t kDown = 0x300;
constexpr uint32_t kUp = 0x301;
constexpr uint16_t kLeftCtrl = 0x0040;
constexpr uint16_t kRightShift = 0x0002;
constexpr uint16_t kNumLock = 0x1000;

TEST(SdlKeyEvents, WindowKeysBecomeNamedKeysWithTheirModifiers)
{
    auto undo = RawKeyOf(kDown, 'z', kLeftCtrl, false);
    ASSERT_TRUE(undo);
    EXPECT_TRUE(undo->down);
    EXPECT_EQ(undo->key, "Z");
    EXPECT_EQ(undo->modifiers, 2u);
    auto back = RawKeyOf(kUp, '\t', kRightShift | kNumLock, false);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->down);
    EXPECT_EQ(back->key, "Tab");
    // Num Lock is a state, not a modifier a binding asks for.
    EXPECT_EQ(back->modifiers, 1u);
    auto enter = RawKeyOf(kDown, '\r', 0, false);
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->key, "Return");
    // A held key's repeats are not new presses.
    EXPECT_FALSE(RawKeyOf(kDown, ' ', 0, true));
}

} // namespace
} // namespace engine
