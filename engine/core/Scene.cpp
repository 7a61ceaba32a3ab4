/*
 * Swaps the active scene for one built by a registered builder. LoadScene and LoadSceneAsync only
 * note the request in the single pending slot, where a later request replaces an earlier one, and
 * ProcessPending carries it out; LoadImmediately goes straight to Switch.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::SceneManager(World& world)
    : world(world)
    , active(std::make_unique<Scene>("Untitled"))
{
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, Builder builder)
{
    builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const
{
    return builders.find(name) != builders.end();
}

void SceneManager::LoadScene(std::string_view name)
{
    if (!IsRegistered(name)) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
        return;
    }
    pending = std::make_unique<Pending>(Pending { std::string(name), nullptr, false });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    auto operation = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
        return nullptr;
    }
    pending = std::make_unique<Pending>(Pending { std::string(name), operation, true });
    return operation;
}

void SceneManager::LoadImmediately(std::string_view name)
{
    if (!IsRegistered(name)) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
        return;
    }
    Switch(std::string(name));
}

void SceneManager::ProcessPending()
{
    if (!pending)
        return;
    // Only LoadSceneAsync sets waitOneFrame, and it does so with an operation, so no null check is
    // needed here. The first call reports 0.9, the second switches.
    if (pending->waitOneFrame) {
        pending->waitOneFrame = false;
        pending->operation->SetProgress(0.9f);
        return;
    }
    // The slot is emptied before the switch, so a load requested by a hook or the builder stays
    // pending for the next call.
    auto load = std::move(pending);
    Switch(load->name);
    if (load->operation)
        load->operation->Complete();
}

void SceneManager::Switch(const std::string& name)
{
    // Objects are matched by the address of their scene, so they must go while the old Scene still
    // exists. The lookup below needs no check: callers tested the name and builders are not
    // removed.
    world.DestroySceneNow(*active);
    active = std::make_unique<Scene>(name);
    auto it = builders.find(name);
    it->second(*active);
}

} // namespace engine
