/*
 * Sells spins of the wheel for platform coins, with the spinning flag keeping a second press from
 * paying again. OnPlayBtnEvent takes the price, hides the buttons and plays the animation; the
 * animation event subscribed in Awake then leads to OnAnimatorEndEvent, which brings the buttons
 * back. The balance lives in the ledger and is read anew for each refresh.
 */
#include "ads/TurntableBox.h"

#include "ads/OfferwallSDK.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

using namespace engine;

void TurntableBox::Awake()
{
    auto* animator = gameObject().GetComponent<Animator>();
    if (!animator)
        return;
    // The callback is held by the animator, so it goes through a Ref and does nothing once this
    // component is gone.
    Ref<TurntableBox> self(this);
    animator->OnAnimationEvent([self](const std::string& state) {
        if (TurntableBox* box = self.get(); box && state == kSpinState)
            box->OnAnimatorEndEvent();
    });
}

void TurntableBox::OnEnable()
{
    // A spin cut short by closing the panel has been paid; the buttons are back for the next one.
    spinning = false;
    ShowButtons(true);
    UpdateAll();
}

void TurntableBox::UpdateAll()
{
    if (coinText)
        coinText->SetText(std::to_string(OfferwallSDK::Instance().TotalPlatformCoin()));
}

void TurntableBox::OnPlayBtnEvent()
{
    if (spinning)
        return;
    OfferwallSDK& ledger = OfferwallSDK::Instance();
    int coins = ledger.TotalPlatformCoin();
    if (coins < kSpinPrice) {
        if (calls.openTipText)
            calls.openTipText("Coins is less than 100", true);
        return;
    }
    // The price is saved before anything moves, so a refused write leaves the flag, the buttons
    // and the wheel as they were.
    if (!ledger.TotalPlatformCoin(coins - kSpinPrice)) {
        Log::Error("TurntableBox: the spin could not be paid for, so the wheel stays still");
        return;
    }
    UpdateAll();
    spinning = true;
    ShowButtons(false);
    auto* animator = gameObject().GetComponent<Animator>();
    if (!animator) {
        // Without an animator no event would ever end the spin, and the buttons would stay hidden.
        OnAnimatorEndEvent();
        return;
    }
    animator->Play(kSpinState);
}

void TurntableBox::OnAnimatorEndEvent()
{
    spinning = false;
    ShowButtons(true);
}

void TurntableBox::OnBackBtnEvent()
{
    if (calls.closeTurntableBox)
        calls.closeTurntableBox();
}

void TurntableBox::ShowButtons(bool shown)
{
    for (Button* button : { backButton, playButton }) {
        if (button)
            button->gameObject().SetActive(shown);
    }
}
