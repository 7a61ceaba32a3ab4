#pragma once

#include "data/PiecesItem.h"
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <optional>

// The balloon's reward: one prize piece draw for a rewarded video. An earned video pays once and
// removes the panel; an unearned one leaves it open.
class BallutePanel : public engine::Component {
public:
    // The ad front's rewarded video and the switchboard's prize pop-up; the scene builder points
    // them at MaxAds and UIManager. A video asked for with no ad front is not earned.
    std::function<void(std::function<void(bool)> onDone)> showRewardedAd;
    std::function<void()> openPiecesPanel;

    void OnOpenAD();
    void OnCloseBtn();

    [[nodiscard]] bool IsWaiting() const { return waiting; }

private:
    // One video's request, shared with its callback: its first answer settles it, so a late or
    // repeated answer pays nothing, and one that comes after the panel has gone is still paid.
    struct Claim {
        bool settled = false;
        bool paid = false;
    };
    static void PayOut(const std::function<void()>& openPiecesPanel);
    void OnVideoDone(bool earned);

    bool waiting = false;
    std::shared_ptr<Claim> claim;
};
