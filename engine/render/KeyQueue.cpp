/*
 * Keys gather in one queue per engine, and each drain hands over the whole batch and leaves the
 * queue empty for the next frame.
 */
#include "engine/render/KeyQueue.h"

namespace engine {

std::vector<RawKeyEvent> KeyQueue::Drain()
{
    std::vector<RawKeyEvent> drained;
    drained.swap(pending);
    return drained;
}

KeyQueue& KeyQueue::Install(Engine& engine)
{
    if (auto* existing = engine.GetSystem<KeyQueue>())
        return *existing;
    return engine.AddSystem(std::make_unique<KeyQueue>());
}

KeyQueue* KeyQueue::Current()
{
    return Engine::Exists() ? Engine::Current().GetSystem<KeyQueue>() : nullptr;
}

} // namespace engine
