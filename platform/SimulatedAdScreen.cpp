/*
 * Draws what the simulated SDK is showing and passes the player's presses back to it, keeping no
 * advert state of its own. The SDK calls a Show method, which leaves at most one page active. A
 * close button only asks the SDK, which then hides the page through HideAll.
 */
#include "platform/SimulatedAdScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/SimulatedAdSdk.h"

#include <cmath>
#include <string>

namespace platform {

void SimulatedAdScreen::Awake()
{
    HideAll();
}

void SimulatedAdScreen::Show(engine::GameObject* page)
{
    // A null page matches no existing root, so HideAll switches them all off.
    for (auto* root : { videoRoot, interstitialRoot, offerwallRoot }) {
        if (root)
            root->SetActive(root == page);
    }
}

void SimulatedAdScreen::ShowVideo()
{
    Show(videoRoot);
    // Fills in the countdown at once, so the page does not open with the last video's text.
    Update();
}

void SimulatedAdScreen::ShowInterstitial()
{
    Show(interstitialRoot);
}

void SimulatedAdScreen::ShowOfferwall()
{
    for (auto& offer : offers) {
        if (offer.button)
            offer.button->SetInteractable(true);
    }
    Show(offerwallRoot);
}

void SimulatedAdScreen::HideAll()
{
    Show(nullptr);
}

void SimulatedAdScreen::Update()
{
    if (!sdk || !videoRoot || !videoRoot->ActiveSelf())
        return;
    // Rounded up, so 4.2 seconds left shows 5.
    int left = static_cast<int>(std::ceil(sdk->VideoSecondsLeft()));
    bool ended = sdk->VideoReachedEnd();
    if (videoCountdown)
        videoCountdown->SetText(ended ? "0" : std::to_string(left));
    if (videoHint)
        videoHint->SetText(ended ? "Thanks for watching!" : "Closing now earns no reward");
}

void SimulatedAdScreen::OnVideoClose()
{
    if (sdk)
        sdk->CloseVideo();
}

void SimulatedAdScreen::OnInterstitialClose()
{
    if (sdk)
        sdk->CloseInterstitial();
}

void SimulatedAdScreen::OnOfferwallClose()
{
    if (sdk)
        sdk->CloseOfferwall();
}

void SimulatedAdScreen::OnOffer(size_t index)
{
    if (!sdk || index >= offers.size())
        return;
    // Each offer pays once per visit, as a completed offer does.
    if (offers[index].button)
        offers[index].button->SetInteractable(false);
    sdk->CreditOfferwall(offers[index].credits);
}

} // namespace platform
