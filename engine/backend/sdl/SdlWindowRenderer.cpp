#include "engine/backend/sdl/SdlWindowRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Sprites.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace engine {

namespace {

// Textures unused this many frames are released: their Texture is most likely gone, and ids are
// never reused.
constexpr int64_t kEvictAfterFrames = 600;
constexpr float kFarAway = 1e6f;

Uint8 ToByte(float value)
{
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): clamped to non-negative, where adding a half rounds
    return static_cast<Uint8>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
}

bool IsSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Asked for by index, SDL's software renderer is had even when a hint names another driver.
int SoftwareDriverIndex()
{
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string_view(info.name) == "software")
            return i;
    }
    return -1;
}

// The canvas's place in the output in whole pixels, so the CPU's frame is copied one to one.
SDL_Rect WholePixels(const Letterbox& box)
{
    return { static_cast<int>(std::lround(box.offset.x)), static_cast<int>(std::lround(box.offset.y)),
        std::max(1, static_cast<int>(std::lround(box.size.x))),
        std::max(1, static_cast<int>(std::lround(box.size.y))) };
}

// Copies rows of the rasteriser's pixels (red in the low byte) into the window's, whose words most
// often hold blue there: the two change places in one pass, which costs about what a copy does.
void CopyRows(
    const uint8_t* from, int fromPitch, uint32_t format, uint8_t* into, int intoPitch, int width, int height)
{
    bool swap = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    if (!swap && format != SDL_PIXELFORMAT_RGBA32) {
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, from, fromPitch, format, into, intoPitch);
        return;
    }
    for (int y = 0; y < height; ++y, from += fromPitch, into += intoPitch) {
        if (!swap) {
            std::memcpy(into, from, static_cast<size_t>(width) * 4);
            continue;
        }
        const auto* source = reinterpret_cast<const uint32_t*>(from);
        auto* target = reinterpret_cast<uint32_t*>(into);
        for (int x = 0; x < width; ++x) {
            uint32_t p = source[x];
            target[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        }
    }
}

} // namespace

WindowDrawing SdlWindowRenderer::AutomaticChoice()
{
#if defined(__linux__) && !defined(__ANDROID__)
    // A render node is what a GPU driver offers; without one Mesa would rasterise GL on the CPU.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") && ::access(entry.path().c_str(), R_OK | W_OK) == 0)
            return WindowDrawing::Accelerated;
    }
    return WindowDrawing::Software;
#else
    return WindowDrawing::Accelerated;
#endif
}

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(const Options& options, std::string& whyNot)
{
#if defined(__linux__) && !defined(__ANDROID__)
    // A desktop session names its display; asking SDL first only adds its probes' complaints.
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        whyNot = "there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("no display could be reached (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a display SDL falls back to drivers that draw into memory: a window nobody can see.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string_view driverName = driver ? driver : "";
    if (driverName.empty() || driverName == "offscreen" || driverName == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        whyNot = "there is no display to open the window on (SDL found only its '" + std::string(driverName)
            + "' video driver; is DISPLAY or WAYLAND_DISPLAY set?)";
        return nullptr;
    }
    SDL_Window* window
        = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
            options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        whyNot = std::string("the window could not be created (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, options.minimumWidth, options.minimumHeight);

    WindowDrawing drawing = options.drawing;
    // A render driver named in the environment is the user's choice, made through SDL.
    if (drawing == WindowDrawing::Auto) {
        const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        drawing = named && *named ? WindowDrawing::Accelerated : AutomaticChoice();
    }
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = nullptr;
    if (drawing == WindowDrawing::Accelerated)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | flags);
    SDL_Texture* canvas = nullptr;
    if (renderer && !IsSoftware(renderer)) {
        canvas = SDL_CreateTexture(
            renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kReferenceWidth, kReferenceHeight);
        if (!canvas) {
            Log::Warn(
                "The accelerated renderer cannot draw offscreen ({}); drawing on the CPU", SDL_GetError());
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    // SDL would otherwise back the window's surface with a GL texture, loading the GL stack.
    if (!renderer)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (drawing == WindowDrawing::Software) {
        // Our rasteriser writes the changed parts straight into the window's own pixels, and only
        // those are sent to the display.
        if (!SDL_GetWindowSurface(window)) {
            whyNot = std::string("the window cannot draw (") + SDL_GetError() + ")";
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
        auto result = std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(window, nullptr, nullptr));
        result->UseCpu(options);
        Log::Info("Window {}x{} opened on {}, drawn on the CPU into the window's surface", options.width,
            options.height, driverName);
        return result;
    }
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, SoftwareDriverIndex(), SDL_RENDERER_SOFTWARE);
        if (renderer && !IsSoftware(renderer)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) {
        whyNot = std::string("the window cannot draw (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto result = std::unique_ptr<SdlWindowRenderer>(new SdlWindowRenderer(window, renderer, canvas));
    if (canvas) {
        SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    } else {
        result->UseCpu(options);
    }
    Log::Info("Window {}x{} opened on {} with the {} renderer{}", options.width, options.height, driverName,
        result->DriverName(), canvas ? "" : ", drawn on the CPU");
    return result;
}

void SdlWindowRenderer::UseCpu(const Options& options)
{
    cpu = std::make_unique<SoftwareRenderer>(options.width, options.height);
    cpu->sampling = SoftwareRenderer::Sampling::Auto;
    // Nothing else reads the pictures' pixels: the window keeps its own copies at its scale, and the
    // full pixels are decoded again only for a screenshot at the canvas's size.
    cpu->releasesPictures = true;
    cpu->keepsLowerLayers = true;
    decodedOnDemand = Sprites::DecodesOnDemand();
    Sprites::SetDecodeOnDemand(true);
}

std::string SdlWindowRenderer::DriverName() const
{
    if (!renderer)
        return "window surface";
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name)
        return "unknown";
    return info.name;
}

SdlWindowRenderer::SdlWindowRenderer(SDL_Window* w, SDL_Renderer* r, SDL_Texture* c)
    : window(w)
    , renderer(r)
    , canvas(c)
{
}

SdlWindowRenderer::~SdlWindowRenderer()
{
    for (auto& [id, cached] : cache)
        SDL_DestroyTexture(cached.texture);
    if (canvas)
        SDL_DestroyTexture(canvas);
    if (scaledCanvas)
        SDL_DestroyTexture(scaledCanvas);
    if (stream)
        SDL_DestroyTexture(stream);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (cpu)
        Sprites::SetDecodeOnDemand(decodedOnDemand);
    // The video subsystem stays up for the rest of the run: shutting it down unloads the windowing
    // libraries, which then strand what they allocated, and a later window would load them again.
    SDL_DestroyWindow(window);
}

uint32_t SdlWindowRenderer::WindowId() const
{
    return SDL_GetWindowID(window);
}

void SdlWindowRenderer::BeginFrame(Color clear)
{
    ++frame;
    if (cpu) {
        BeginCpuFrame(clear);
        return;
    }
    SDL_SetRenderTarget(renderer, canvas);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    // The canvas is a target of its own that keeps the last frame, so a limited frame clears and
    // draws only its areas; anything else draws the whole canvas.
    frameAreas.swap(nextFrameAreas);
    nextFrameAreas.clear();
    if (frameAreas.empty()) {
        SDL_RenderClear(renderer);
        frameAreas.push_back({ 0, 0, kReferenceWidth, kReferenceHeight });
    } else {
        for (const SDL_Rect& area : frameAreas)
            SDL_RenderFillRect(renderer, &area);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlWindowRenderer::Upload(const Texture& texture)
{
    // A picture let go by a window that drew on the CPU is decoded again for the GPU.
    if (texture.width <= 0 || texture.height <= 0 || !const_cast<Texture&>(texture).Restore())
        return nullptr;
    CachedTexture& cached = cache[texture.id];
    cached.lastUsedFrame = frame;
    if (cached.texture && cached.version == texture.version && cached.width == texture.width
        && cached.height == texture.height)
        return cached.texture;
    if (cached.texture && (cached.width != texture.width || cached.height != texture.height)) {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (!cached.texture) {
        cached.texture = SDL_CreateTexture(
            renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width, texture.height);
        if (!cached.texture) {
            Log::Error(
                "A {}x{} texture could not be created: {}", texture.width, texture.height, SDL_GetError());
            cache.erase(texture.id);
            return nullptr;
        }
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeNearest);
        cached.width = texture.width;
        cached.height = texture.height;
    }
    SDL_UpdateTexture(cached.texture, nullptr, texture.rgba.data(), texture.width * 4);
    cached.version = texture.version;
    return cached.texture;
}

void SdlWindowRenderer::Draw(const DrawCommand& command)
{
    if (command.vertices.empty())
        return;
    if (cpu) {
        cpu->Draw(command);
        return;
    }
    // The pixels the command may cover: its clip (those pixels whose centre lies inside, as the
    // software renderer takes them) within the triangles' extent, a pixel wider for rounding.
    SDL_Rect reach { 0, 0, kReferenceWidth, kReferenceHeight };
    if (command.clip) {
        const Rect& r = *command.clip;
        int x0 = static_cast<int>(std::ceil(r.x - 0.5f));
        int y0 = static_cast<int>(std::ceil(r.y - 0.5f));
        int x1 = static_cast<int>(std::ceil(r.x + r.width - 0.5f));
        int y1 = static_cast<int>(std::ceil(r.y + r.height - 0.5f));
        if (x1 <= x0 || y1 <= y0)
            return;
        reach = { x0, y0, x1 - x0, y1 - y0 };
    }
    float left = kFarAway, top = kFarAway, right = -kFarAway, bottom = -kFarAway;
    for (const Vertex& v : command.vertices) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) {
            left = top = -kFarAway;
            right = bottom = kFarAway;
            break;
        }
        left = std::min(left, v.position.x);
        top = std::min(top, v.position.y);
        right = std::max(right, v.position.x);
        bottom = std::max(bottom, v.position.y);
    }
    SDL_Rect extent { static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
        static_cast<int>(std::ceil(right) - std::floor(left)) + 2,
        static_cast<int>(std::ceil(bottom) - std::floor(top)) + 2 };
    if (!SDL_IntersectRect(&reach, &extent, &reach))
        return;
    drawClips.clear();
    for (const SDL_Rect& area : frameAreas) {
        SDL_Rect clip;
        if (SDL_IntersectRect(&reach, &area, &clip))
            drawClips.push_back(clip);
    }
    if (drawClips.empty())
        return;
    SDL_Texture* texture = command.texture ? Upload(*command.texture) : nullptr;

    std::vector<SDL_Vertex> vertices(command.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = command.vertices[i];
        vertices[i].position = { v.position.x, v.position.y };
        vertices[i].color = { ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a) };
        vertices[i].tex_coord = { v.uv.x, v.uv.y };
    }
    indexScratch.clear();
    for (uint32_t index : command.indices) {
        if (index < vertices.size())
            indexScratch.push_back(static_cast<int>(index));
    }
    indexScratch.resize(indexScratch.size() / 3 * 3);
    const int* indices = indexScratch.empty() ? nullptr : indexScratch.data();
    int indexCount = static_cast<int>(indexScratch.size());
    if (command.indices.empty())
        vertices.resize(vertices.size() / 3 * 3);
    else if (indexCount == 0)
        return;
    for (const SDL_Rect& clip : drawClips) {
        SDL_RenderSetClipRect(renderer, &clip);
        if (SDL_RenderGeometry(
                renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices, indexCount)
            != 0) {
            static bool logged = false;
            if (!logged)
                Log::Error("Drawing failed: {}", SDL_GetError());
            logged = true;
        }
    }
}

void SdlWindowRenderer::EndFrame()
{
    if (cpu) {
        EndCpuFrame();
        return;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    // The output's size is the window's only while the window is the target.
    SDL_SetRenderTarget(renderer, nullptr);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    Letterbox box = Letterbox::Fit(outputWidth, outputHeight);
    SDL_FRect target { box.offset.x, box.offset.y, box.size.x, box.size.y };
    SDL_Rect place = WholePixels(box);
    bool bars = place.x != 0 || place.y != 0 || place.w != outputWidth || place.h != outputHeight;
    if (KeepScaledCanvas(box)) {
        SDL_SetRenderTarget(renderer, nullptr);
        if (bars) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        }
        SDL_RenderCopy(renderer, scaledCanvas, nullptr, &place);
    } else {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopyF(renderer, canvas, nullptr, &target);
    }
    SDL_RenderPresent(renderer);
    presented = true;
    presentedWidth = outputWidth;
    presentedHeight = outputHeight;
    EvictUnused();
}

bool SdlWindowRenderer::KeepScaledCanvas(const Letterbox& box)
{
    // Where the canvas lands on whole pixels, each a whole block of canvas pixels, a copy at the
    // window's size samples it as the scaled copy straight into the window does, and only the
    // changed parts of that copy need the filter again.
    SDL_Rect place = WholePixels(box);
    if (std::abs(box.offset.x - static_cast<float>(place.x)) > 1e-3f
        || std::abs(box.offset.y - static_cast<float>(place.y)) > 1e-3f || kReferenceWidth % place.w != 0
        || kReferenceHeight % place.h != 0)
        return false;
    int blockX = kReferenceWidth / place.w;
    int blockY = kReferenceHeight / place.h;
    bool whole = !scaledCanvas || scaledWidth != place.w || scaledHeight != place.h;
    if (whole) {
        if (scaledCanvas)
            SDL_DestroyTexture(scaledCanvas);
        scaledCanvas
            = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, place.w, place.h);
        scaledWidth = place.w;
        scaledHeight = place.h;
        if (!scaledCanvas)
            return false;
        SDL_SetTextureBlendMode(scaledCanvas, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(scaledCanvas, SDL_ScaleModeNearest);
    }
    SDL_SetRenderTarget(renderer, scaledCanvas);
    auto update = [&](const SDL_Rect& area) {
        // The window pixels whose samples read the changed canvas pixels, one wider for the filter.
        int x0 = std::max(0, area.x / blockX - 1);
        int y0 = std::max(0, area.y / blockY - 1);
        int x1 = std::min(place.w, (area.x + area.w + blockX - 1) / blockX + 1);
        int y1 = std::min(place.h, (area.y + area.h + blockY - 1) / blockY + 1);
        SDL_Rect from { x0 * blockX, y0 * blockY, (x1 - x0) * blockX, (y1 - y0) * blockY };
        SDL_Rect into { x0, y0, x1 - x0, y1 - y0 };
        SDL_RenderCopy(renderer, canvas, &from, &into);
    };
    if (whole) {
        update({ 0, 0, kReferenceWidth, kReferenceHeight });
    } else {
        for (const SDL_Rect& area : frameAreas)
            update(area);
    }
    return true;
}

void SdlWindowRenderer::LimitNextFrame(const Rect& area)
{
    if (cpu) {
        cpu->LimitNextFrame(area);
        return;
    }
    int x0 = std::max(0, static_cast<int>(std::floor(area.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(area.y)));
    int x1 = std::min(kReferenceWidth, static_cast<int>(std::ceil(area.x + area.width)));
    int y1 = std::min(kReferenceHeight, static_cast<int>(std::ceil(area.y + area.height)));
    if (x1 <= x0 || y1 <= y0)
        return;
    // Areas that overlap become one, so that no pixel is blended twice.
    SDL_Rect joined { x0, y0, x1 - x0, y1 - y0 };
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < nextFrameAreas.size(); ++i) {
            if (!SDL_HasIntersection(&joined, &nextFrameAreas[i]))
                continue;
            SDL_UnionRect(&joined, &nextFrameAreas[i], &joined);
            nextFrameAreas.erase(nextFrameAreas.begin() + static_cast<ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    nextFrameAreas.push_back(joined);
}

void SdlWindowRenderer::SameCommandsBelow(size_t count)
{
    if (cpu)
        cpu->SameCommandsBelow(count);
}

void SdlWindowRenderer::OutputSize(int& width, int& height) const
{
    if (renderer)
        SDL_GetRendererOutputSize(renderer, &width, &height);
    else
        SDL_GetWindowSizeInPixels(window, &width, &height);
}

bool SdlWindowRenderer::StillShowsLastFrame() const
{
    if (!presented)
        return false;
    int outputWidth = 0;
    int outputHeight = 0;
    OutputSize(outputWidth, outputHeight);
    return outputWidth == presentedWidth && outputHeight == presentedHeight;
}

void SdlWindowRenderer::EvictUnused()
{
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.lastUsedFrame > kEvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlWindowRenderer::BeginCpuFrame(Color clear)
{
    int outputWidth = 0;
    int outputHeight = 0;
    OutputSize(outputWidth, outputHeight);
    SDL_Rect place = WholePixels(Letterbox::Fit(outputWidth, outputHeight));
    if (!renderer) {
        if (cpu->Width() != place.w || cpu->Height() != place.h)
            cpu->Resize(place.w, place.h);
    } else if (!stream || cpu->Width() != place.w || cpu->Height() != place.h) {
        if (stream)
            SDL_DestroyTexture(stream);
        cpu->Resize(place.w, place.h);
        stream = SDL_CreateTexture(
            renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, place.w, place.h);
        if (!stream)
            Log::Error("A {}x{} window picture could not be created: {}", place.w, place.h, SDL_GetError());
        else
            SDL_SetTextureBlendMode(stream, SDL_BLENDMODE_NONE);
    }
    cpuOffsetX = static_cast<float>(place.x);
    cpuOffsetY = static_cast<float>(place.y);
    cpu->BeginFrame(clear);
}

void SdlWindowRenderer::EndSurfaceFrame()
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        return;
    const std::vector<SoftwareRenderer::Bounds>& drawn = cpu->LastFrameAreas();
    bool whole = drawn.size() == 1 && drawn[0].x0 == 0 && drawn[0].y0 == 0 && drawn[0].x1 == cpu->Width()
        && drawn[0].y1 == cpu->Height();
    int offsetX = static_cast<int>(cpuOffsetX);
    int offsetY = static_cast<int>(cpuOffsetY);
    std::vector<SDL_Rect> sent;
    // A whole frame also paints the letterbox bars.
    if (whole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        sent.push_back({ 0, 0, surface->w, surface->h });
    }
    SDL_LockSurface(surface);
    for (const SoftwareRenderer::Bounds& area : drawn) {
        SDL_Rect target { offsetX + area.x0, offsetY + area.y0, area.x1 - area.x0, area.y1 - area.y0 };
        if (target.x < 0 || target.y < 0 || target.x + target.w > surface->w
            || target.y + target.h > surface->h)
            continue;
        const uint8_t* first = cpu->Pixels() + (static_cast<size_t>(area.y0) * cpu->Width() + area.x0) * 4;
        auto* into = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(target.y) * surface->pitch
            + static_cast<size_t>(target.x) * surface->format->BytesPerPixel;
        CopyRows(first, cpu->Width() * 4, surface->format->format, into, surface->pitch, target.w, target.h);
        if (!whole)
            sent.push_back(target);
    }
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurfaceRects(window, sent.data(), static_cast<int>(sent.size()));
    presented = true;
    presentedWidth = surface->w;
    presentedHeight = surface->h;
}

void SdlWindowRenderer::EndCpuFrame()
{
    // The rasteriser finishes its frame (the kept layers under areas nothing was drawn over, the
    // pictures no longer shown) before its pixels are sent.
    cpu->EndFrame();
    if (!renderer) {
        EndSurfaceFrame();
        return;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (stream) {
        for (const SoftwareRenderer::Bounds& drawn : cpu->LastFrameAreas()) {
            SDL_Rect area { drawn.x0, drawn.y0, drawn.x1 - drawn.x0, drawn.y1 - drawn.y0 };
            const uint8_t* first
                = cpu->Pixels() + (static_cast<size_t>(drawn.y0) * cpu->Width() + drawn.x0) * 4;
            SDL_UpdateTexture(stream, &area, first, cpu->Width() * 4);
        }
        SDL_Rect target { static_cast<int>(cpuOffsetX), static_cast<int>(cpuOffsetY), cpu->Width(),
            cpu->Height() };
        SDL_RenderCopy(renderer, stream, nullptr, &target);
    }
    SDL_RenderPresent(renderer);
    presented = true;
    SDL_GetRendererOutputSize(renderer, &presentedWidth, &presentedHeight);
}

// The frame as the player saw it, scaled up to the reference canvas so every screenshot has one size.
bool SdlWindowRenderer::SaveCpuScreenshot(const std::filesystem::path& file, std::string& error) const
{
    if (cpu->Width() == kReferenceWidth && cpu->Height() == kReferenceHeight)
        return cpu->SaveScreenshot(file, error);
    std::vector<uint8_t> pixels(static_cast<size_t>(kReferenceWidth) * kReferenceHeight * 4);
    const uint8_t* source = cpu->Pixels();
    for (int y = 0; y < kReferenceHeight; ++y) {
        int sy = std::min(cpu->Height() - 1, y * cpu->Height() / kReferenceHeight);
        for (int x = 0; x < kReferenceWidth; ++x) {
            int sx = std::min(cpu->Width() - 1, x * cpu->Width() / kReferenceWidth);
            std::memcpy(&pixels[(static_cast<size_t>(y) * kReferenceWidth + x) * 4],
                source + (static_cast<size_t>(sy) * cpu->Width() + sx) * 4, 4);
        }
    }
    return PngFile::Write(file, kReferenceWidth, kReferenceHeight, pixels.data(), &error);
}

bool SdlWindowRenderer::SaveScreenshot(const std::filesystem::path& file, std::string& error)
{
    if (cpu)
        return SaveCpuScreenshot(file, error);
    std::vector<uint8_t> pixels(static_cast<size_t>(kReferenceWidth) * kReferenceHeight * 4);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, canvas);
    int result
        = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kReferenceWidth * 4);
    SDL_SetRenderTarget(renderer, previous);
    if (result != 0) {
        error = std::string("the window's pixels could not be read: ") + SDL_GetError();
        Log::Error("The screenshot '{}' was not written: {}", file.string(), error);
        return false;
    }
    return PngFile::Write(file, kReferenceWidth, kReferenceHeight, pixels.data(), &error);
}

} // namespace engine
