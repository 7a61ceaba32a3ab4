#pragma once

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"

#include <memory>

namespace engine {

// Holds the player's store as an engine system so that every part of the game reaches the same
// one through PlayerPrefs::Store().
class StoreSystem final : public EngineSystem {
public:
    explicit StoreSystem(std::unique_ptr<KeyValueStore> store)
        : store(std::move(store))
    {
    }
    ~StoreSystem() override
    {
        if (store)
            store->Flush();
    }
    [[nodiscard]] KeyValueStore& Get() { return *store; }

private:
    std::unique_ptr<KeyValueStore> store;
};

class PlayerPrefs {
public:
    static void Install(Engine& engine, std::unique_ptr<KeyValueStore> store)
    {
        engine.AddSystem(std::make_unique<StoreSystem>(std::move(store)));
    }
    [[nodiscard]] static KeyValueStore& Store() { return Engine::Current().GetSystem<StoreSystem>()->Get(); }
};

} // namespace engine
