#pragma once

#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/RewardLedger.h"
#include "data/TableManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/TweenRunner.h"
#include "rewards/RewardCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh run for the reward panels: an engine on the virtual clock, an empty store and bus, new
// economy and tables, and switchboard calls that only record what was asked of them.
class RewardsFixture : public ::testing::Test {
protected:
    RewardsFixture()
    {
        engine::PlayerPrefs::Install(engine, std::make_unique<engine::MemoryStore>());
        (void)engine::TweenRunner::Get();
        DataManager::ResetForTests();
        TableManager::ResetForTests();
        RewardLedger::ResetForTests();
        engine::Random::InitState(11);
    }
    ~RewardsFixture() override
    {
        DataManager::ResetForTests();
        TableManager::ResetForTests();
        RewardLedger::ResetForTests();
    }

    // Wheel rows with these types and weights, rewards of 10 and x1 to x5 weights of 1 each.
    static void SetWheel(const std::vector<std::string>& types, const std::vector<int>& weights)
    {
        auto& list = TableManager::Instance().wheelRewardList;
        list.clear();
        for (size_t i = 0; i < types.size(); ++i) {
            WheelRewardData row;
            row.id = static_cast<int>(i) + 1;
            row.weight = weights[i];
            row.reward = 10;
            row.rate = { 1, 1, 1, 1, 1 };
            EXPECT_TRUE(row.SetType(types[i])) << types[i];
            list.push_back(std::move(row));
        }
        TableManager::Instance().ResetWeight();
    }

    RewardCalls RecordingCalls()
    {
        return {
            .openRotateWheelPanel = [this] { asked.push_back("OpenRotateWheelPanel"); },
            .openMarqueePanel = [this] { asked.push_back("OpenMarqueePanel"); },
            .openResultPanbel = [this] { asked.push_back("OpenResultPanbel"); },
            .playNext = [this] { asked.push_back("PlayNext"); },
            .showRewardedAd =
                [this](const std::function<void(bool)>& onDone) {
                    asked.push_back("ShowRewardedAd");
                    onDone(videoEarns);
                },
            .rewardIcon = nullptr,
        };
    }

    engine::Engine engine;
    std::vector<std::string> asked;
    bool videoEarns = true;
};
