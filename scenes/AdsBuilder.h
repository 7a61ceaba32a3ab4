#pragma once

namespace engine {
class Transform;
}

namespace scenes {

// Builds the ad front's part of the game scene under sceneRoot: the interstitial countdown panel
// "WaitInterstitialPanel", the simulated SDK's video, interstitial and offerwall screens, and the
// three lasting stub components; installs the simulated SDK on first use. Call it before the
// switchboard's panels (BuildPanels), which take this countdown panel and wire the ad front.
void BuildAds(engine::Transform& sceneRoot);

} // namespace scenes
