#pragma once

#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/TableManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// A fresh engine with an in-memory store and the built assets, and the run's services dropped, as
// a new process would start.
class ShellTest : public ::testing::Test {
protected:
    ShellTest()
    {
        ResetServices();
        auto memory = std::make_unique<engine::MemoryStore>();
        store = memory.get();
        engine::PlayerPrefs::Install(engine, std::move(memory));
        if (const char* assets = std::getenv("LK_ASSETS"))
            engine::Resources::SetRoot(assets);
    }
    ~ShellTest() override { ResetServices(); }

    static void ResetServices()
    {
        DataManager::ResetForTests();
        TableManager::ResetForTests();
    }

    engine::Engine engine;
    engine::MemoryStore* store = nullptr;
};
