#pragma once

#include "engine/backend/sdl/SdlPointer.h"
#include "engine/core/Engine.h"
#include "engine/render/Letterbox.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class TouchQueue;

// How the window draws. Accelerated: SDL's GPU renderer at the reference size, scaled into the
// window. Software: our own rasteriser at the window's size into the window's own pixels, with no
// GL stack loaded at all. Auto: accelerated where the machine shows a GPU, software where it does not
// (a GL stack emulated on the CPU is slower and heavier than our rasteriser).
enum class WindowDrawing { Auto, Software, Accelerated };

// The desktop window as the game sees a phone screen. At the input phase it pumps the window's
// events: the mouse and the fingers are touches (see SdlPointer: in reference-canvas pixels, the
// first one down touch 0, presses in the letterbox bars ignored), focus becomes the application
// focus event, minimising or leaving for the background the pause event, and closing the window
// raises the quit flag the main loop reads.
class WindowPlatform final : public EngineSystem {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Lucky Klondike";
        bool vsync = true;
        // Pictures compared pixel for pixel with the reference canvas want it drawn at full size.
        WindowDrawing drawing = WindowDrawing::Accelerated;
    };

    // Opens the window, makes it the engine's active renderer and adds the touch queue. Null when no
    // window can be had (no display), with the reason in whyNot; the engine is then left as it was.
    static WindowPlatform* Open(Engine& engine, const Options& options, std::string& whyNot);
    // As above, logging the reason.
    static WindowPlatform* Open(Engine& engine, const Options& options);
    static WindowPlatform* Open(Engine& engine) { return Open(engine, Options {}); }

    void Tick(FramePhase phase) override;

    // Sleeps until the window has an event (input, focus, a close) or that many seconds have passed.
    void WaitForEvent(double seconds);
    // Whether the window draws on the CPU with our rasteriser.
    [[nodiscard]] bool DrawsOnCpu() const { return drawsOnCpu; }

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
    void SetPaused(bool paused);

    Engine& engine;
    uint32_t windowId = 0;
    SdlPointer pointer;
    bool quitRequested = false;
    bool paused = false;
    bool drawsOnCpu = false;
};

} // namespace engine
