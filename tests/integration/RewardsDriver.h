#pragma once

#include "GameSession.h"
#include "data/TableManager.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The headless game driven through the automation protocol, as the reward tests play it: a
// returning player's session, frames and presses, and a wheel rigged in memory.
class RewardsDriver : public ::testing::Test {
protected:
    void TearDown() override { session.reset(); }

    // A new run on fresh services, for a returning player: no privacy notice or guide over the table.
    [[nodiscard]] bool StartSession(GameSession::Options options)
    {
        session.reset();
        options.freshServices = true;
        session = std::make_unique<GameSession>(options);
        if (!session->Started())
            return false;
        Do({ { "op", "set_store" }, { "key", "SO_PrivacyPanel_Key" }, { "int", 1 } });
        return true;
    }
    // A new run up to the settled table, with every rewarded video earned after `videoSeconds`.
    void StartAtTable(GameSession::Options options, int videoSeconds)
    {
        ASSERT_TRUE(StartSession(std::move(options)));
        EarnVideos(videoSeconds);
        Wait(2.1);
        Wait(6.5);
        ASSERT_TRUE(UIManager::Instance);
    }
    // Every rewarded video is earned after this many seconds.
    void EarnVideos(int seconds) { Do({ { "op", "ads" }, { "rewarded", "earn" }, { "video_s", seconds } }); }

    nlohmann::json Do(const nlohmann::json& command) { return session->Do(command); }
    void Frames(int n) { Do({ { "op", "frames" }, { "n", n } }); }
    void Wait(double s) { Do({ { "op", "wait" }, { "s", s } }); }
    nlohmann::json Press(const std::string& button)
    {
        return Do({ { "op", "press" }, { "button", button } });
    }
    // Frames one by one until the condition holds; the frames it took, or -1 after the limit.
    int FramesUntil(const std::function<bool()>& condition, int limit = 60 * 40)
    {
        for (int frames = 0; frames < limit; ++frames) {
            if (condition())
                return frames;
            Frames(1);
        }
        return -1;
    }

    // A switchboard panel's shown flag, read in the game rather than from a snapshot, for checks
    // made every frame.
    [[nodiscard]] static bool PanelShown(std::string_view field)
    {
        if (!UIManager::Instance)
            return false;
        for (const auto& [name, object] : UIManager::Instance->PanelFields()) {
            if (name == field)
                return object && object->ActiveInHierarchy();
        }
        return false;
    }

    // Every wheel draw lands on this segment, made the given prize as the table would name it: the
    // others weigh nothing, and the seed keeps the draw off 0, which the first segment would win
    // whatever its weight.
    static void RigWheel(
        int segment, std::string_view type, int reward, std::vector<int> rate = { 1, 1, 1, 1, 1 })
    {
        auto& list = TableManager::Instance().wheelRewardList;
        for (auto& row : list)
            row.weight = 0;
        auto& row = list.at(static_cast<size_t>(segment));
        ASSERT_TRUE(row.SetType(type)) << type;
        row.reward = reward;
        row.weight = 100000;
        row.rate = std::move(rate);
        TableManager::Instance().ResetWeight();
    }

    std::unique_ptr<GameSession> session;
};
