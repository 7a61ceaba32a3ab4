#pragma once

#include "engine/core/Engine.h"
#include "engine/render/Letterbox.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class TouchQueue;

// The desktop window as the game sees a phone screen. At the input phase it pumps the window's
// events: the mouse is touch 0 (in reference-canvas pixels, clicks in the letterbox bars ignored),
// focus and minimising become the application focus and pause events, and closing the window
// raises the quit flag the main loop reads.
class WindowPlatform final : public EngineSystem {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Lucky Klondike";
        bool vsync = true;
    };

    // Opens the window, makes it the engine's active renderer and adds the touch queue. Null when no
    // window can be had (no display), with the reason in whyNot; the engine is then left as it was.
    static WindowPlatform* Open(Engine& engine, const Options& options, std::string& whyNot);
    // As above, logging the reason.
    static WindowPlatform* Open(Engine& engine, const Options& options);
    static WindowPlatform* Open(Engine& engine) { return Open(engine, Options {}); }

    void Tick(FramePhase phase) override;

    [[nodiscard]] bool QuitRequested() const { return quitRequested; }
    void RequestQuit() { quitRequested = true; }
    // The canvas's place in the window as it is now, in window (mouse) pixels.
    [[nodiscard]] Letterbox CurrentLetterbox() const;
    [[nodiscard]] uint32_t WindowId() const { return windowId; }
    // Shows a PNG in the title bar and the task switcher; false when it cannot be read.
    bool SetIcon(const std::filesystem::path& png);

    WindowPlatform(Engine& engine, uint32_t windowId);

private:
    void PumpEvents();
    void OnPointer(int kind, float x, float y);

    Engine& engine;
    uint32_t windowId = 0;
    bool quitRequested = false;
    bool pressed = false;
    bool minimised = false;
};

} // namespace engine
