#pragma once

#include "engine/text/Json.h"
#include "platform/SimulatedAdBehaviour.h"

#include <string>

// The ad settings of the build, filled once by the host from the configuration's "ads" object:
// the mediation application key and how the simulated SDK answers.
class AdsSettings {
public:
    std::string appKey;
    platform::SimulatedAdSettings sdk;
    bool loaded = false;

    [[nodiscard]] static const AdsSettings& Current();
    // Reads root["ads"] ("appKey", "rewarded", "interstitial", "video_s"). On a bad value it returns
    // false with error naming the setting, and keeps the settings as they were.
    static bool Load(const nlohmann::json& root, bool headless, std::string& error);
    static void Set(AdsSettings settings);
};
