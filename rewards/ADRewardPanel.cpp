/*
 * Asks for an interstitial when the button is pressed, ignores its result and hides the panel at
 * once.
 */
#include "rewards/ADRewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void ADRewardPanel::OnClickADBtn()
{
    if (showInterstitial)
        showInterstitial([](bool) {});
    else
        engine::Log::Warn("ADRewardPanel: no ad front to show the interstitial");
    gameObject().SetActive(false);
}
