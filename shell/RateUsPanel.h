#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

// The rate-us dialog, offered once per installation; five stars send the player to the store page.
class RateUsPanel : public engine::Component {
public:
    void OnCloseBtn();
    void On4StatsBtn();
    void On5StatsBtn();

    // The store's details page of this application.
    [[nodiscard]] static std::string StorePageUrl();
    static constexpr std::string_view kStoreFailedTip = "Could not open the store page";
};
