#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"

#include <algorithm>

namespace engine {

RenderSystem::RenderSystem()
    : RenderSystem(std::make_unique<NullRenderer>())
{
}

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
}

void RenderSystem::Register(DrawProvider& provider)
{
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
    DrawFrame(*renderer);
    ++framesDrawn;
}

std::vector<DrawCommand> RenderSystem::CollectFrame() const
{
    // A provider may register or unregister others while collecting, so work on a sorted copy.
    std::vector<DrawProvider*> ordered = providers;
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const DrawProvider* x, const DrawProvider* y) { return x->DrawOrder() < y->DrawOrder(); });
    std::vector<DrawCommand> commands;
    for (DrawProvider* provider : ordered) {
        if (IsRegistered(*provider))
            provider->CollectDraws(commands);
    }
    return commands;
}

void RenderSystem::DrawFrame(Renderer& target) const
{
    std::vector<DrawCommand> commands = CollectFrame();
    target.BeginFrame(clearColor);
    for (const DrawCommand& command : commands)
        target.Draw(command);
    target.EndFrame();
}

bool RenderSystem::Screenshot(const std::filesystem::path& file)
{
    if (!offscreen)
        offscreen = std::make_unique<SoftwareRenderer>();
    DrawFrame(*offscreen);
    if (!offscreen->SaveScreenshot(file))
        return false;
    Log::Info("Screenshot written to {}", file.string());
    return true;
}

} // namespace engine
