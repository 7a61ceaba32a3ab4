/*
 * Checks that key changes pushed to the key queue reach the static Keyboard reads one per frame,
 * and that chord text is brought to one spelling when parsed. The queue test pushes its events
 * first, lets Engine::Step take them in, and reads the key after each step.
 */
#include "engine/input/Keyboard.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyChord.h"
#include "engine/render/KeyQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Installed with the touches, so the window's queued keys are read without anything else asking.
class KeyboardTest : public ::testing::Test {
protected:
    KeyboardTest() { Input::Install(engine); }

    // Joins the three reads of one frame into a string, so a key reported both down and up in the
    // same frame would show as "down+heldup".
    std::string Seen(const char* key)
    {
        std::string seen;
        if (Keyboard::GetKeyDown(key))
            seen += "down";
        if (Keyboard::GetKey(key))
            seen += "+held";
        if (Keyboard::GetKeyUp(key))
            seen += "up";
        return seen;
    }

    Engine engine;
};

TEST_F(KeyboardTest, Keyboard_ReadsTheQueueOneChangeAFrameWithItsModifiers)
{
    ASSERT_TRUE(Keyboard::Current());
    auto& queue = KeyQueue::Install(engine);
    queue.Push({ true, "Z", unsigned(KeyModifier::Ctrl) });
    queue.Push({ false, "Z", unsigned(KeyModifier::Ctrl) });
    queue.Push({ true, "Z", 0 });
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) {
        engine.Step();
        frames.push_back(Seen("Z"));
        if (i == 0) {
            EXPECT_EQ(Keyboard::Modifiers(), unsigned(KeyModifier::Ctrl));
        }
    }
    // A press, release and press pushed in one frame are seen over three frames, none lost.
    EXPECT_EQ(frames, (std::vector<std::string> { "down+held", "up", "down+held", "+held" }));
    // The third event was pushed without Ctrl, so the modifiers follow the last change read; the
    // fourth frame reads no change and keeps them.
    EXPECT_EQ(Keyboard::Modifiers(), 0u);
}

TEST(KeyChordNames, PlayersNamesForEnterAndEscapeAreTheirKeys)
{
    struct Case {
        const char* text;
        const char* chord;
    };
    const Case cases[] = { { "Enter", "Return" }, { "enter", "Return" }, { "Return", "Return" },
        { "Esc", "Escape" }, { "Shift+Enter", "Shift+Return" }, { "ctrl+z", "Ctrl+Z" } };
    for (const Case& c : cases) {
        auto chord = KeyChord::Parse(c.text);
        ASSERT_TRUE(chord) << c.text;
        EXPECT_EQ(chord->ToString(), c.chord) << c.text;
    }
    // Starting with a known key's name is not enough for a parse.
    EXPECT_FALSE(KeyChord::Parse("Enterprise"));
}

} // namespace
} // namespace engine
