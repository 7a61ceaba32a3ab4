#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace engine {
class Image;
class Text;
} // namespace engine

// The 3-2-1 countdown shown before an interstitial: the image's fill drains over about 3.33 s and
// the label follows the fill.
class WaitInterstitialPanel : public engine::Component {
public:
    // The store key set aside for interstitial pacing. The panel paces nothing itself: how often an
    // interstitial is offered is the switchboard's touch counter's business.
    static constexpr const char* kIndexKey = "WaitInterstitialIndex";
    static constexpr float kDrainPerSecond = 0.3f;

    engine::Text* text = nullptr;
    engine::Image* image = nullptr;
    bool isRun = false;
    std::function<void()> callback;

    // The gate of an interstitial request: admitted exactly when the SDK has one ready.
    [[nodiscard]] bool IsAllow(bool isok) const { return isok; }
    void UpdateCountdown(std::function<void()> cb);

protected:
    void Start() override;
    void Update() override;
};
