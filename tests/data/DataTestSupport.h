/*
 * Gives the data tests a common fixture and a valid set of game tables to start from. The
 * constructor installs an in-memory store, fixes the clock, points the resource root at a new
 * temporary folder and resets the services, so a test begins from a known state. A test may edit
 * the tables map and then calls InitTables, which writes the map to disk and loads it through
 * TableManager. The destructor resets the services again and deletes the folder.
 */
#pragma once

#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/RewardLedger.h"
#include "data/SaveManager.h"
#include "data/TableManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/WallClock.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace datatest {

// A small, valid set of the seven tables; a test changes what it needs and writes them.
inline std::map<std::string, nlohmann::json> ValidTables()
{
    using nlohmann::json;
    std::map<std::string, json> tables;
    tables["ThresholdData"] = { { "gold", 10000 }, { "cash", 5000 }, { "amazon", 50 } };
    auto row = [](int threshold) {
        return json { { "threshold", threshold }, { "goldRewardMin", 50 }, { "goldRewardMax", 60 },
            { "cashRewardMin", 10 }, { "cashRewardMax", 20 }, { "amazonReward", 1 }, { "keysReward", 2 },
            { "goldWeight", 4 }, { "cashWeight", 3 }, { "amazonWeight", 2 }, { "keysWeight", 1 } };
    };
    // The last threshold is the largest 32-bit int, so no int value lies above the final row.
    tables["CollectList"] = json::array({ row(1000), row(2147483647) });
    // Twelve segments: gold 1/5, amazon 2/6, cash 3/7, keys 4/8 and four empty ones.
    const char* types[] = { "gold", "amazon", "cash", "keys", "gold", "amazon", "cash", "keys", "empty",
        "empty", "empty", "empty" };
    json wheel = json::array();
    for (int i = 0; i < 12; ++i) {
        bool empty = std::string(types[i]) == "empty";
        // Each weight equals the segment's id, so the weights all differ and add up to 78.
        wheel.push_back({ { "id", i + 1 }, { "type", types[i] }, { "weight", i + 1 },
            { "reward", empty ? 0 : 10 }, { "threshold", 0 }, { "rate", { 1, 1, 1, 1, 1 } } });
    }
    tables["WheelRewardList"] = wheel;
    json pieces = json::array();
    for (const char* type : { "sonytv", "macbook", "lv", "samsung", "applepad", "dyson", "switch", "philips",
             "gbp100ml", "rouge", "gold", "cash" })
        pieces.push_back({ { "type", type }, { "weight", 2 }, { "num", 1 }, { "threshold", 0 },
            { "first", -1 }, { "max", 30 } });
    // A second "gold" row shows that the threshold zeroes only the first.
    pieces.push_back({ { "type", "gold" }, { "weight", 2 }, { "num", 5 }, { "first", -1 }, { "max", 30 } });
    tables["PiecesList"] = pieces;
    auto shop = [](int id, const char* goods, int priceType, int price) {
        return json { { "id", id }, { "image", "Big" }, { "smallImage", "Small" }, { "goods", goods },
            { "goodsNum", 5 }, { "title", "Item" }, { "priceType", priceType }, { "price", price } };
    };
    tables["ShopGoodsBox"]
        = json::array({ shop(1, "pointHint", 1, 500), shop(2, "undo", 3, 10), shop(3, "gold", 4, 199) });
    tables["ShopCardBox"] = json::array({ shop(1, "1", 1, 0), shop(2, "2", 2, 1), shop(3, "3", 4, 99) });
    tables["ShopThemeBox"] = json::array({ shop(1, "1", 1, 0), shop(2, "2", 2, 1), shop(3, "3", 4, 99) });
    return tables;
}

// A fresh run: a new engine with its virtual clock, an empty store, an empty bus, no services yet,
// and the tables in a temporary assets folder.
class DataTest : public ::testing::Test {
protected:
    DataTest()
    {
        auto memory = std::make_unique<engine::MemoryStore>();
        // Taken before the move: PlayerPrefs gets the ownership, and this plain pointer lets a
        // test inspect the store or make its flushes fail.
        store = memory.get();
        engine::PlayerPrefs::Install(engine, std::move(memory));
        engine.GetWallClock().SetUtcOffset(0);
        engine.GetWallClock().SetLocal({ 2024, 3, 5, 12, 0, 0 });
        // mkdtemp replaces the X characters in place, so the template has to be a writable array.
        char pattern[] = "/tmp/lk-data-XXXXXX";
        assets = mkdtemp(pattern);
        std::filesystem::create_directories(assets / "Solitaire" / "Table");
        engine::Resources::SetRoot(assets);
        tables = ValidTables();
        ResetServices();
    }
    ~DataTest() override
    {
        ResetServices();
        std::filesystem::remove_all(assets);
    }

    // Run both before and after a test, because these services keep static state that would
    // otherwise carry over into the next fixture.
    static void ResetServices()
    {
        RewardLedger::ResetForTests();
        SaveManager::ResetNoticesForTests();
        DataManager::ResetForTests();
        TableManager::ResetForTests();
    }

    void WriteTables()
    {
        for (const auto& [name, json] : tables)
            WriteTable(name, json.dump());
    }
    // Takes raw text, so a test can also write a table that is not valid JSON. The stream is a
    // temporary closed at the end of the statement, so the file is complete on return.
    void WriteTable(const std::string& name, const std::string& text)
    {
        std::ofstream(assets / "Solitaire" / "Table" / (name + ".json"), std::ios::trunc) << text;
    }
    // Edits to tables must come before this call. A failed ASSERT leaves only this function; the
    // calling test runs on.
    void InitTables()
    {
        WriteTables();
        auto error = TableManager::Instance().Init();
        ASSERT_FALSE(error) << *error;
    }

    // Counts how often an event is raised from now on.
    int& Count(EventEnum event)
    {
        int& counter = counts[static_cast<int>(event)];
        // The handler keeps a reference into counts, which stays valid because std::map does not
        // move its elements on insertion. Call this once per event: a second call adds another
        // handler on the same counter, and one raise then counts as two.
        counting.push_back(EventUtil::ConnectAny(event, [&counter] { ++counter; }));
        return counter;
    }

    engine::Engine engine;
    engine::MemoryStore* store = nullptr;
    std::filesystem::path assets;
    std::map<std::string, nlohmann::json> tables;
    std::map<int, int> counts;
    // Declared after counts, so it is destroyed first and the handlers are gone before their
    // counters.
    std::vector<EventConnection> counting;
};

} // namespace datatest
