#pragma once

#include "data/EventUtil.h"
#include "data/RewardItem.h"
#include "engine/core/Component.h"

#include <functional>

// Leads a key prize of a won game to the key box panel: once the wheel's keys have landed in the
// wallet, the result panel waits while the player spends them on boxes. It lives on an object that
// stays active, because the box panel itself only listens while it is shown.
class BoxPanelOpener : public engine::Component {
public:
    // Long enough to see the keys arrive in the menu bar before the panel takes them.
    static constexpr double kLandingPause = 0.6;

    // True while the result panel pays a won game's prize; the scene builder asks the switchboard.
    std::function<bool()> isResultShown;
    // Shows the key box panel; true when it is shown afterwards.
    std::function<bool()> openBoxPanel;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFlyRewardEnd(TYPE kind);
    engine::Routine OpenAfterLanding();

    EventConnection flyRewardEndConnection;
};
