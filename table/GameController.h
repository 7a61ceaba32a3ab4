#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

// The game scene's small controller of the leaderboard, share and store-link buttons.
class GameController : public engine::Component {
public:
    static inline engine::Ref<GameController> instance;
    // The leaderboard screen and the share button's handler, filled by the social feature's scene part.
    std::function<void()> ShowLeaderboardHook;
    std::function<void()> ShareHook;

    void f_ShowLeaderboard();
    void f_ShareFB();
    void f_MoreAppsURL();
    void f_RateAppURL();

protected:
    void Awake() override;
    void OnDestroy() override;
};
