#include "engine/render/WindowPlatform.h"

#include "engine/backend/sdl/SdlKeyEvents.h"
#include "engine/backend/sdl/SdlWindowRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TouchQueue.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

// Opening a window connects SDL to the desktop bus, whose library keeps a buffer to the end of the
// process that the leak checker cannot see from any root; sanitizer builds of the game and of the
// window tests would otherwise fail at exit.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the leak checker looks for this very name.
extern "C" [[gnu::used]] const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace engine {

WindowPlatform* WindowPlatform::Open(Engine& engine, const Options& options)
{
    std::string whyNot;
    WindowPlatform* platform = Open(engine, options, whyNot);
    if (!platform)
        Log::Error("No window can be opened: {}", whyNot);
    return platform;
}

WindowPlatform* WindowPlatform::Open(Engine& engine, const Options& options, std::string& whyNot)
{
    SdlWindowRenderer::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.title = options.title;
    windowOptions.vsync = options.vsync;
    windowOptions.drawing = options.drawing;
    auto renderer = SdlWindowRenderer::Create(windowOptions, whyNot);
    if (!renderer)
        return nullptr;
    uint32_t id = renderer->WindowId();
    bool cpu = renderer->DrawsOnCpu();
    RenderSystem::Install(engine).SetRenderer(std::move(renderer));
    TouchQueue::Install(engine);
    auto& platform = engine.AddSystem(std::make_unique<WindowPlatform>(engine, id));
    platform.drawsOnCpu = cpu;
    return &platform;
}

WindowPlatform::WindowPlatform(Engine& owner, uint32_t id)
    : engine(owner)
    , windowId(id)
{
}

void WindowPlatform::Tick(FramePhase phase)
{
    if (phase == FramePhase::Input)
        PumpEvents();
}

bool WindowPlatform::SetIcon(const std::filesystem::path& png)
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    auto image = window ? PngFile::Read(png) : std::nullopt;
    if (!image)
        return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        image->rgba.data(), image->width, image->height, 32, image->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

void WindowPlatform::WaitForEvent(double seconds)
{
    if (!(seconds > 0))
        return;
    // Without an event to take, SDL only waits until one is queued; the frame's pump then reads it.
    int milliseconds = static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000));
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

Letterbox WindowPlatform::CurrentLetterbox() const
{
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window)
        return Letterbox::Fit(0, 0);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return Letterbox::Fit(width, height);
}

void WindowPlatform::SetPaused(bool value)
{
    // A phone going to the background is told twice, as the application leaving and as its window
    // minimised; the game hears it once.
    if (value == paused)
        return;
    paused = value;
    engine.SendApplicationPause(value);
}

void WindowPlatform::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            quitRequested = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int width = 0;
            int height = 0;
            if (SDL_Window* window = SDL_GetWindowFromID(windowId))
                SDL_GetWindowSize(window, &width, &height);
            pointer.Translate(event, windowId, width, height, TouchQueue::Install(engine));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (auto key = RawKeyOf(event.type, event.key.keysym.sym, event.key.keysym.mod, event.key.repeat);
                key && event.key.windowID == windowId)
                KeyQueue::Install(engine).Push(std::move(*key));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != windowId)
                break;
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                engine.SendApplicationFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                engine.SendApplicationFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                SetPaused(false);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                quitRequested = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                // Uncovered parts of the window lost the frame it kept showing.
                if (RenderSystem* render = RenderSystem::Current())
                    render->Invalidate();
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
}

} // namespace engine
