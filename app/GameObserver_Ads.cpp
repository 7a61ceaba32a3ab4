#include "ads/MaxAds.h"
#include "ads/WaitInterstitialPanel.h"
#include "app/GameObserver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/SimulatedAdSdk.h"

namespace app {

using nlohmann::ordered_json;

namespace {

ordered_json Showing(const engine::Engine& engine)
{
    const auto* sdk = engine.GetSystem<platform::SimulatedAdSdk>();
    if (!sdk)
        return nullptr;
    if (sdk->IsShowingVideo())
        return "video";
    if (sdk->IsShowingInterstitial())
        return "interstitial";
    if (sdk->IsShowingOfferwall())
        return "offerwall";
    return nullptr;
}

ordered_json Countdown()
{
    const WaitInterstitialPanel* panel = WaitInterstitialPanel::instance.get();
    if (!panel)
        return nullptr;
    return ordered_json {
        { "shown", panel->gameObject().ActiveInHierarchy() },
        { "isRun", panel->isRun },
        { "text", panel->text ? panel->text->GetText() : std::string() },
        { "fill", panel->image ? panel->image->fillAmount : 0.0f },
    };
}

} // namespace

// Null until the switchboard has started the ad front.
ordered_json GameObserver::AdsState() const
{
    const MaxAds& ads = MaxAds::Instance();
    if (!ads.IsInit)
        return nullptr;
    return ordered_json {
        { "rewardedRequests", ads.RewardedRequests() },
        { "interstitialRequests", ads.InterstitialRequests() },
        { "pending", ads.IsPending() },
        { "showing", Showing(engine) },
        { "countdown", Countdown() },
    };
}

} // namespace app
