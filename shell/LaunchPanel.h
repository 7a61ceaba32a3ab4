#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Slider;
class Text;
} // namespace engine

// The launch bar shown on the first load of a run: it fills in about 5 s of real time (much
// faster in the B package mode), then hands over to the table and destroys itself.
class LaunchPanel : public engine::Component {
public:
    engine::Text* text_loading = nullptr;
    engine::Slider* slider_loading = nullptr;
    engine::Text* text_Des = nullptr;
    std::string ifa;

    engine::Routine WaitLoad();
    // The bar's text for a progress in tenths of a percent: "Loading...99%" for 999.
    [[nodiscard]] static std::string LoadingText(int progress);
    void SetAdId(const std::string& advertisingId, bool trackingEnabled, const std::string& errorMsg);

protected:
    void Start() override;
};
