/*
 * Gathers draw commands from the registered providers once per render phase and passes them to the
 * active renderer, redrawing only what differs from the frame already shown. Tick collects into a
 * reused buffer, ChangedAreas compares it with the remembered frame, and the renderer is limited
 * to the differing rectangles or, when there are none, not called to draw at all. After drawing,
 * Remember keeps the new commands for the next comparison and Recycle returns the old ones'
 * buffers to a spare pool. Screenshots take a separate path through their own renderer and leave
 * this state alone.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

RenderSystem::RenderSystem()
    : RenderSystem(std::make_unique<NullRenderer>())
{
}

// A null renderer is replaced by one that draws nothing, here and in SetRenderer, so renderer can
// be used without a null check.
RenderSystem::RenderSystem(std::unique_ptr<Renderer> active)
    : renderer(active ? std::move(active) : std::make_unique<NullRenderer>())
{
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Install(Engine& engine)
{
    if (auto* existing = engine.GetSystem<RenderSystem>())
        return *existing;
    return engine.AddSystem(std::make_unique<RenderSystem>());
}

RenderSystem* RenderSystem::Current()
{
    return Engine::Exists() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> active)
{
    renderer = active ? std::move(active) : std::make_unique<NullRenderer>();
    drawing = true;
    // The remembered frame was drawn by the previous renderer, so the next one must be drawn
    // whole, without comparing.
    invalidated = true;
}

void RenderSystem::RemoveRenderer()
{
    renderer = std::make_unique<NullRenderer>();
    // Tick stops before collecting anything while this is false; SetRenderer turns it on again.
    drawing = false;
    shown = {};
}

void RenderSystem::Register(DrawProvider& provider)
{
    // Registering twice has no effect, so a provider is not collected twice in a frame.
    if (!IsRegistered(provider))
        providers.push_back(&provider);
}

void RenderSystem::Unregister(DrawProvider& provider)
{
    std::erase(providers, &provider);
}

bool RenderSystem::IsRegistered(const DrawProvider& provider) const
{
    return std::find(providers.begin(), providers.end(), &provider) != providers.end();
}

void RenderSystem::Tick(FramePhase phase)
{
    if (phase != FramePhase::Render)
        return;
    lastFrameChanged = false;
    if (!drawing)
        return;
    std::vector<DrawCommand>& commands = frame;
    // CollectInto appends, so the buffer must be empty here. Each path below ensures that through
    // Recycle or Remember.
    CollectInto(commands);
    // Limiting the drawing is only valid when the renderer still holds the last picture and
    // nothing has invalidated it; otherwise the frame is drawn whole.
    bool keeps = renderer->StillShowsLastFrame() && !invalidated;
    if (keeps) {
        size_t unchanged = 0;
        std::vector<Rect> changed = ChangedAreas(commands, unchanged);
        if (changed.empty()) {
            Recycle(commands);
            return;
        }
        // The limits and the count of unchanged leading commands describe the coming frame, so
        // they are given before BeginFrame. A count of 5 means that commands 0 to 4 are as before.
        for (const Rect& area : changed)
            renderer->LimitNextFrame(area);
        renderer->SameCommandsBelow(unchanged);
    }
    lastFrameChanged = true;
    invalidated = false;
    renderer->BeginFrame(clearColor);
    // Every command is still passed on, even for a limited frame, as unchanged ones may overlap
    // the changed areas.
    for (const DrawCommand& command : commands)
        renderer->Draw(command);
    renderer->EndFrame();
    ++framesDrawn;
    // A frame is worth remembering only if the renderer keeps its picture; otherwise there is
    // nothing to compare the next one with.
    if (renderer->StillShowsLastFrame())
        Remember(commands);
    else
        Recycle(commands);
}

DrawCommand RenderSystem::SpareCommand()
{
    if (spare.empty())
        return {};
    // The command comes back without vertices, indices, texture or clip, but its vectors keep
    // their capacity, so refilling it seldom allocates.
    DrawCommand command = std::move(spare.back());
    spare.pop_back();
    return command;
}

void RenderSystem::Recycle(std::vector<DrawCommand>& commands)
{
    // Enough for two frames of the game; a frame far busier than the rest keeps nothing extra.
    constexpr size_t kMostSpare = 512;
    for (DrawCommand& command : commands) {
        // Commands beyond the limit are left in place and destroyed by the clear below: with 500
        // spares and 20 commands, 12 are kept and 8 freed.
        if (spare.size() >= kMostSpare)
            break;
        command.vertices.clear();
        command.indices.clear();
        command.texture = nullptr;
        command.clip.reset();
        spare.push_back(std::move(command));
    }
    commands.clear();
}

namespace {

// The smallest rectangle holding the points added, in reference pixels.
class Extent {
public:
    void Add(Vec2 p)
    {
        // A point that is not finite has no usable bounds, so the extent falls back to the whole
        // canvas.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            everything = true;
            return;
        }
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    [[nodiscard]] bool Empty() const { return !everything && x0 > x1; }
    [[nodiscard]] bool Everything() const { return everything; }
    // A pixel or two of margin covers the rounding of scaled targets.
    [[nodiscard]] Rect Area() const
    {
        if (everything)
            return { 0, 0, kReferenceWidth, kReferenceHeight };
        float left = std::max(0.0f, x0 - 2);
        float top = std::max(0.0f, y0 - 2);
        float right = std::min(static_cast<float>(kReferenceWidth), x1 + 2);
        float bottom = std::min(static_cast<float>(kReferenceHeight), y1 + 2);
        // A shape wholly off the canvas would give a negative size, which is raised to zero: x
        // from -50 to -10 gives left 0 and right -8, so width 0.
        return { left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top) };
    }

private:
    // The bounds start inside out, so the first point sets both ends and x0 > x1 means that no
    // point was added.
    float x0 = std::numeric_limits<float>::max();
    float y0 = std::numeric_limits<float>::max();
    float x1 = std::numeric_limits<float>::lowest();
    float y1 = std::numeric_limits<float>::lowest();
    bool everything = false;
};

// The parts of the canvas that changed: a few rectangles, so that a card dragged at one end of
// the table and a balloon floating at the other are drawn apart; near ones are joined.
class AreaList {
public:
    void Add(const Extent& extent)
    {
        if (extent.Empty())
            return;
        if (extent.Everything())
            everything = true;
        Rect area = extent.Area();
        // A joined area is larger and may now be near ones already passed over, so the search
        // restarts after each join. Each join removes an entry, so the loop ends.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < areas.size(); ++i) {
                if (!Near(area, areas[i]))
                    continue;
                area = Union(area, areas[i]);
                areas.erase(areas.begin() + static_cast<ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
        areas.push_back(area);
        // The ninth separate area collapses the list into one rectangle around all of them, which
        // bounds the number of limits given to the renderer.
        if (areas.size() > kMostAreas) {
            Rect all = areas[0];
            for (const Rect& r : areas)
                all = Union(all, r);
            areas = { all };
        }
    }
    void AddCommand(const DrawCommand& command)
    {
        Extent extent;
        for (const Vertex& v : command.vertices)
            extent.Add(v.position);
        Add(extent);
    }
    void AddTriangle(const std::vector<Vertex>& vertices, const uint32_t* corners)
    {
        Extent extent;
        for (int i = 0; i < 3; ++i) {
            if (corners[i] < vertices.size())
                extent.Add(vertices[corners[i]].position);
        }
        Add(extent);
    }
    void AddEverything()
    {
        Extent extent;
        // An infinite coordinate is what makes an Extent cover the whole canvas.
        extent.Add({ std::numeric_limits<float>::infinity(), 0 });
        Add(extent);
    }
    [[nodiscard]] std::vector<Rect> Result() const
    {
        if (everything)
            return { Rect { 0, 0, kReferenceWidth, kReferenceHeight } };
        return areas;
    }

private:
    static constexpr size_t kMostAreas = 8;
    static constexpr float kJoinWithin = 16;

    static bool Near(const Rect& a, const Rect& b)
    {
        // Areas count as near when they overlap or the gap is under kJoinWithin on both axes: if a
        // ends at x = 100, b may start at 115 but not at 116.
        return a.x < b.x + b.width + kJoinWithin && b.x < a.x + a.width + kJoinWithin
            && a.y < b.y + b.height + kJoinWithin && b.y < a.y + a.height + kJoinWithin;
    }
    static Rect Union(const Rect& a, const Rect& b)
    {
        float left = std::min(a.x, b.x);
        float top = std::min(a.y, b.y);
        return { left, top, std::max(a.x + a.width, b.x + b.width) - left,
            std::max(a.y + a.height, b.y + b.height) - top };
    }

    std::vector<Rect> areas;
    bool everything = false;
};

bool SameVertex(const Vertex& a, const Vertex& b)
{
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

} // namespace

// Compares commands by position in the list, so one inserted early makes those after it compare
// against different neighbours. An empty result means the picture is the same; unchanged receives
// the number of leading commands that are identical.
std::vector<Rect> RenderSystem::ChangedAreas(
    const std::vector<DrawCommand>& commands, size_t& unchanged) const
{
    AreaList changed;
    size_t common = std::min(commands.size(), shown.commands.size());
    unchanged = common;
    if (!(clearColor == shown.clear)) {
        changed.AddEverything();
        unchanged = 0;
    }
    for (size_t i = 0; i < common; ++i) {
        const DrawCommand& now = commands[i];
        // The old texture pointer may outlive its texture, so it is only compared, never followed;
        // its id and version come from the copies in shown.
        const DrawCommand& then = shown.commands[i];
        // Ids are never reused, so a texture freed and another made at its address still differs.
        bool sameTexture = now.texture == then.texture
            && (!now.texture
                || (now.texture->id == shown.textureIds[i]
                    && now.texture->version == shown.textureVersions[i]));
        if (!sameTexture || !SameClip(now.clip, then.clip) || now.vertices.size() != then.vertices.size()
            || now.indices != then.indices) {
            // The two shapes cannot be matched triangle by triangle, so both are covered whole:
            // the old one to erase it, the new one to draw it.
            changed.AddCommand(now);
            changed.AddCommand(then);
            unchanged = std::min(unchanged, i);
            continue;
        }
        // Equal bytes settle the usual case quickly. Differing bytes may still hold equal values,
        // such as 0 and -0, which SameVertex sorts out below.
        if (std::memcmp(now.vertices.data(), then.vertices.data(), now.vertices.size() * sizeof(Vertex)) == 0)
            continue;
        unchanged = std::min(unchanged, i);
        // The same triangles, some of them moved or recoloured: each changed one covers the
        // pixels under where it was and where it is.
        auto triangles = [&](auto corner, size_t count) {
            // Corners left over after the last full triangle are ignored: a count of 7 gives
            // triangles at 0 and 3.
            for (size_t t = 0; t + 2 < count; t += 3) {
                uint32_t corners[3] = { corner(t), corner(t + 1), corner(t + 2) };
                bool moved = false;
                for (uint32_t c : corners)
                    moved = moved
                        || (c < now.vertices.size() && !SameVertex(now.vertices[c], then.vertices[c]));
                if (moved) {
                    changed.AddTriangle(now.vertices, corners);
                    changed.AddTriangle(then.vertices, corners);
                }
            }
        };
        // Without indices, each three vertices in a row form a triangle.
        if (now.indices.empty())
            triangles([](size_t k) { return static_cast<uint32_t>(k); }, now.vertices.size());
        else
            triangles([&](size_t k) { return now.indices[k]; }, now.indices.size());
    }
    // Commands past the common length exist in one frame only: the new ones have appeared, and the
    // old ones' pixels must be cleared.
    for (size_t i = common; i < commands.size(); ++i)
        changed.AddCommand(commands[i]);
    for (size_t i = common; i < shown.commands.size(); ++i)
        changed.AddCommand(shown.commands[i]);
    return changed.Result();
}

void RenderSystem::Remember(std::vector<DrawCommand>& commands)
{
    shown.textureIds.resize(commands.size());
    shown.textureVersions.resize(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        // Ids and versions are copied now because the texture may change or be freed before the
        // next comparison.
        shown.textureIds[i] = commands[i].texture ? commands[i].texture->id : 0;
        shown.textureVersions[i] = commands[i].texture ? commands[i].texture->version : 0;
    }
    // After the swap commands holds the previously shown frame, whose buffers go to the spares,
    // and the caller is left with an empty list.
    std::swap(shown.commands, commands);
    Recycle(commands);
    shown.clear = clearColor;
}

std::vector<DrawCommand> RenderSystem::CollectFrame() const
{
    std::vector<DrawCommand> commands;
    CollectInto(commands);
    return commands;
}

void RenderSystem::CollectInto(std::vector<DrawCommand>& commands) const
{
    // A provider may register or unregister others while collecting, so work on a sorted copy.
    std::vector<DrawProvider*> ordered = providers;
    // The sort is stable, so providers of equal order draw in the order they were registered.
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const DrawProvider* x, const DrawProvider* y) { return x->DrawOrder() < y->DrawOrder(); });
    for (DrawProvider* provider : ordered) {
        // A provider removed by an earlier one in this pass is skipped, since it may no longer
        // exist. One added during the pass waits for the next collection.
        if (IsRegistered(*provider))
            provider->CollectDraws(commands);
    }
}

void RenderSystem::DrawFrame(Renderer& target) const
{
    std::vector<DrawCommand> commands = CollectFrame();
    target.BeginFrame(clearColor);
    for (const DrawCommand& command : commands)
        target.Draw(command);
    target.EndFrame();
}

bool RenderSystem::Screenshot(const std::filesystem::path& file, std::string& error)
{
    // The software renderer is made at the first screenshot and kept for later ones. Drawing the
    // frame afresh makes this work whatever the active renderer is, even after RemoveRenderer.
    if (!offscreen)
        offscreen = std::make_unique<SoftwareRenderer>();
    DrawFrame(*offscreen);
    if (!offscreen->SaveScreenshot(file, error))
        return false;
    Log::Info("Screenshot written to {}", file.string());
    return true;
}

} // namespace engine
