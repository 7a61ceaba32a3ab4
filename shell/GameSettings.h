#pragma once

#include <string>

// The build settings the shell needs, filled by the host from the configuration at start-up
// ("feedback/address", "storePage/host").
class GameSettings {
public:
    GameSettings() = delete;

    static void Set(std::string feedbackAddress, std::string storePageHost);
    [[nodiscard]] static const std::string& FeedbackAddress();
    [[nodiscard]] static const std::string& StorePageHost();
};
