#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace platform {

class SimulatedAdSdk;

// The full-screen pages of the simulated SDK: a "video" with its countdown and a close button, an
// interstitial with a close button and the offerwall with a few offers. The SDK says what to show;
// the buttons answer to the SDK.
class SimulatedAdScreen : public engine::Component {
public:
    struct Offer {
        engine::Button* button = nullptr;
        int credits = 0;
    };

    SimulatedAdSdk* sdk = nullptr;
    engine::GameObject* videoRoot = nullptr;
    engine::Text* videoCountdown = nullptr;
    engine::Text* videoHint = nullptr;
    engine::GameObject* interstitialRoot = nullptr;
    engine::GameObject* offerwallRoot = nullptr;
    std::vector<Offer> offers;

    void ShowVideo();
    void ShowInterstitial();
    void ShowOfferwall();
    void HideAll();

    // The buttons.
    void OnVideoClose();
    void OnInterstitialClose();
    void OnOfferwallClose();
    void OnOffer(size_t index);

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(engine::GameObject* page);
};

} // namespace platform
