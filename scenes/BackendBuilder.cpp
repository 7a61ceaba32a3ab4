/*
 * Creates the backend reporter under sceneRoot and returns a reference to the component, which
 * belongs to its object, not the caller.
 */
#include "scenes/BackendBuilder.h"

#include "backend/NetworkManager.h"
#include "engine/core/GameObject.h"

namespace scenes {

NetAndNoti::NetworkManager& BuildBackend(engine::Transform& sceneRoot)
{
    engine::GameObject* reporter = engine::GameObject::Create("NetworkManager", &sceneRoot);
    return *reporter->AddComponent<NetAndNoti::NetworkManager>();
}

} // namespace scenes
