#pragma once

#include "ads/MaxAds.h"
#include "backend/NoticeHelper.h"
#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/RewardLedger.h"
#include "data/SaveManager.h"
#include "data/TableManager.h"

#include <cstdlib>
#include <string>

// The services that live for a whole run of the game (economy, tables, ad front, rewards in flight,
// store notices, event bus, notice banner) start afresh for every test.
inline void ResetRunServices()
{
    DataManager::ResetForTests();
    TableManager::ResetForTests();
    MaxAds::ResetForTests();
    RewardLedger::ResetForTests();
    SaveManager::ResetNoticesForTests();
    NetAndNoti::NoticeHelper::Helper = nullptr;
}

// A variable of the test environment (the assets and source folders), empty when unset.
inline std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}
