#include "scenes/BackendBuilder.h"

#include "backend/NetworkManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "scenes/SceneServices.h"

#include <gtest/gtest.h>

namespace {

// The reporter the builder hands out is the one in the scene, and the scene's handle to it empties
// when it goes, so a call wired to it afterwards reports nothing rather than into a freed object.
TEST(BackendBuilder, BuildBackend_HandsOutTheSceneReporterUntilItIsDestroyed)
{
    engine::Engine engine;
    // The scene stays asleep: the reporter would otherwise start talking to the servers.
    engine::GameObject* root = engine::GameObject::Create("GameScene");
    root->SetActive(false);
    scenes::SceneServices services;
    services.reporter = &scenes::BuildBackend(root->transform());

    engine::Transform* found = root->transform().Find("NetworkManager");
    ASSERT_NE(found, nullptr);
    engine::GameObject* object = &found->gameObject();
    EXPECT_EQ(services.reporter.get(), object->GetComponent<NetAndNoti::NetworkManager>());

    engine::GameObject::Destroy(object);
    engine.RunFrames(1);
    EXPECT_EQ(services.reporter.get(), nullptr);
}

} // namespace
