#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;

namespace engine {

class TouchQueue;

// The window's mouse and fingers as the game's touches, in reference-canvas pixels. The mouse, or
// the first finger down while nothing else is, is touch 0; further fingers are touches 1, 2, ... and
// the input system drops them unless the game enables multi-touch. A press in the letterbox bars is
// no touch; a press that leaves the canvas, or the window, goes on along the canvas's edge and ends
// wherever it is lifted. SDL's mouse made from a finger and fingers made from the mouse are the same
// press told twice, so only the original is taken.
class SdlPointer {
public:
    // Translates one event for the window of that id and size (in mouse pixels); anything that is
    // not a mouse button, mouse motion or finger event is left alone.
    void Translate(
        const SDL_Event& event, uint32_t windowId, int windowWidth, int windowHeight, TouchQueue& touches);

    // True while some press (the mouse or a finger) is held.
    [[nodiscard]] bool Pressed() const { return mousePressed || !fingers.empty(); }

private:
    struct Finger {
        int64_t device = 0;
        int64_t id = 0;
        int touch = 0;
    };

    [[nodiscard]] int FreeTouch() const;
    std::vector<Finger>::iterator Find(int64_t device, int64_t id);

    std::vector<Finger> fingers;
    bool mousePressed = false;
    int mouseTouch = 0;
};

} // namespace engine
