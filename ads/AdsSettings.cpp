/*
 * Holds one process-wide settings value and fills it from parsed JSON. Load checks the settings in
 * a local copy and hands it to Set only after the last check, so readers of Current see either the
 * old settings or the complete new ones.
 */
#include "ads/AdsSettings.h"

#include "platform/SimulatedAdSdk.h"

namespace {

AdsSettings& Slot()
{
    // Built on first use, so it is ready whatever the static initialisation order. Current returns
    // a reference to it, so a later Set shows through references already held.
    static AdsSettings settings;
    return settings;
}

} // namespace

const AdsSettings& AdsSettings::Current()
{
    return Slot();
}

void AdsSettings::Set(AdsSettings settings)
{
    Slot() = std::move(settings);
}

bool AdsSettings::Load(const nlohmann::json& root, bool headless, std::string& error)
{
    using platform::SimulatedAdSdk;
    // On a root that is not an object, find yields end, so that case takes the same error.
    auto ads = root.find("ads");
    if (ads == root.end() || !ads->is_object()) {
        error = "the configuration has no \"ads\" settings";
        return false;
    }
    AdsSettings settings;
    settings.sdk.interactive = !headless;

    auto key = ads->find("appKey");
    // The type test comes first because get<std::string> throws on any other type.
    if (key == ads->end() || !key->is_string() || !SimulatedAdSdk::IsValidAppKey(key->get<std::string>())) {
        error = "the setting ads/appKey must be nine hexadecimal characters";
        return false;
    }
    settings.appKey = key->get<std::string>();

    // An absent setting keeps its default; a present one of the wrong type counts as unparsable.
    if (auto rewarded = ads->find("rewarded"); rewarded != ads->end()) {
        auto mode = rewarded->is_string() ? SimulatedAdSdk::ParseRewarded(rewarded->get<std::string>())
                                          : std::nullopt;
        if (!mode) {
            error
                = "the setting ads/rewarded must be \"earn\", \"end\", \"skip\", \"fail\" or \"unavailable\"";
            return false;
        }
        settings.sdk.behaviour.rewarded = *mode;
    }
    if (auto interstitial = ads->find("interstitial"); interstitial != ads->end()) {
        auto mode = interstitial->is_string()
            ? SimulatedAdSdk::ParseInterstitial(interstitial->get<std::string>())
            : std::nullopt;
        if (!mode) {
            error = "the setting ads/interstitial must be \"ready\" or \"none\"";
            return false;
        }
        settings.sdk.behaviour.interstitial = *mode;
    }
    if (auto seconds = ads->find("video_s"); seconds != ads->end()) {
        if (!seconds->is_number() || !SimulatedAdSdk::IsValidVideoSeconds(seconds->get<double>())) {
            error = "the setting ads/video_s must be a number of seconds above 0 and at most 600";
            return false;
        }
        settings.sdk.behaviour.videoSeconds = seconds->get<double>();
    }
    settings.loaded = true;
    Set(std::move(settings));
    return true;
}
