#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string_view>

namespace engine {
class Button;
} // namespace engine

// The step reward offer the switchboard shows every few card touches: one draw of the main reward for
// a rewarded video. When no video could be shown it asks again twice, 5 s apart, before it gives up and
// closes; a paid reward is followed by the notice banner and a level-pass report.
class StepRewardPanel : public engine::Component {
public:
    static constexpr int kRetries = 2;
    static constexpr double kRetrySeconds = 5;

    // What the offer asks of the rest of the game. The scene builder points them at the ad front, the
    // notice banner, the backend reporter and the switchboard; a video asked for with no ad front is
    // not earned, and any other call left empty is skipped.
    struct Calls {
        std::function<void(std::function<void(bool)> onDone)> showRewardedAd;
        std::function<void()> showNotice;
        std::function<void(
            std::string_view lvType, int levelIndex, bool isBoss, int scoreGet, int event_count)>
            sendLevelPassEvent;
        std::function<void()> closeADLoadingPanel;
    };

    engine::Button* adBtn = nullptr;
    engine::Button* noThanksBtn = nullptr;

    Calls calls;

    void OnRewardADBtn();
    void OnNoThanksBtn();

    [[nodiscard]] int UseNum() const { return useNum; }

protected:
    void OnEnable() override;

private:
    engine::Routine PlayVideo();
    engine::Routine RetryVideo();
    void OnVideoDone(bool earned, int askedInShowing);
    static void PayOut(const Calls& calls, StepRewardPanel* panel);
    void Hide();

    int useNum = kRetries;
    // Each showing runs at most one chain of requests and retries, so further presses spend no retries.
    int showing = 0;
    bool chainRunning = false;
};
