/*
 * Keeps touches in arrival order until drained, in one queue per engine.
 */
#include "engine/render/TouchQueue.h"

namespace engine {

std::vector<TouchEvent> TouchQueue::Drain()
{
    // Swapping with an empty vector empties the queue without copying an event.
    std::vector<TouchEvent> drained;
    drained.swap(pending);
    return drained;
}

TouchQueue& TouchQueue::Install(Engine& engine)
{
    if (auto* existing = engine.GetSystem<TouchQueue>())
        return *existing;
    return engine.AddSystem(std::make_unique<TouchQueue>());
}

TouchQueue* TouchQueue::Current()
{
    return Engine::Exists() ? Engine::Current().GetSystem<TouchQueue>() : nullptr;
}

} // namespace engine
