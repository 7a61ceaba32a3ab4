#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

// The settings panel's buttons: restart or replace the deal, the shop, the privacy and terms text,
// a feedback mail, and the music and sound switches.
class SettingPanel : public engine::Component {
public:
    // The check marks of the music and sound switches, shown while each is on.
    engine::GameObject* musicOnMark = nullptr;
    engine::GameObject* soundOnMark = nullptr;
    // Opens the statistics over this panel, which stays open beneath; set by the scene.
    std::function<void()> openStatistics;
    // The check mark of the "Winnable deals only" switch.
    engine::GameObject* winnableDealsOnMark = nullptr;

    void OnCloseBtn();
    void OnOpenCashOut();
    void OnRestartThisDeal();
    void OnNewDeal();
    void OnStoreBtn();
    void OnThemeBtn();
    void OnContactusBtn();
    void OnTermsBtn();
    void OnPrivacyBtn();
    // The switches flip the stored setting and mute or unmute the audio service at once.
    void OnMusicBtn();
    void OnSoundBtn();
    void OnStatisticsBtn();
    // Deals only what the solver proved winnable, from the next deal on.
    void OnWinnableDealsBtn();

    void SendEmail();
    // Opens an address; when it is refused, or no program on the device takes it, a short tip
    // tells the player so with failureTip.
    static void OpenLink(const std::string& url, const std::string& failureTip);
    static constexpr std::string_view kMailFailedTip = "Could not open a mail program";
    // The mailto link SendEmail opens.
    [[nodiscard]] static std::string FeedbackMailLink();
    // Percent-encodes a text for a link; a space ends up as %20.
    [[nodiscard]] static std::string MyEscapeURL(std::string_view url);

protected:
    void OnEnable() override;
};
