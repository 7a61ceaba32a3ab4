#pragma once

#include "rewards/PiecesPanel.h"

#include <functional>

// The ad offer, the step reward's alternate in the switchboard's touch counter: the prize pop-up with a
// button that asks for an interstitial. It pays nothing, and it is gone before the advert starts.
class ADRewardPanel : public PiecesPanel {
public:
    // The ad front's interstitial; the scene builder wires it. Left empty, the button only closes.
    std::function<void(std::function<void(bool)> onDone)> showInterstitial;

    void OnClickADBtn();
};
