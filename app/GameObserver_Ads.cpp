/*
 * Builds the advertising part of the state snapshot: request counts, the ad now on screen, the
 * countdown, and the offerwall ledger with its panels. AdsState stops with null until MaxAds is
 * initialised, then fills each nested section from one helper. The offerwall helper fetches the
 * UIManager once and hands it to the three panel helpers, which give null when the board, the
 * panel object or its component is absent. A hidden panel is therefore distinct from a missing
 * one: it still gets an object, with "shown" false.
 */
#include "ads/MaxAds.h"
#include "ads/OfferwallBoxPanel.h"
#include "ads/OfferwallListPanel.h"
#include "ads/OfferwallSDK.h"
#include "ads/TurntableBox.h"
#include "ads/WaitInterstitialPanel.h"
#include "app/GameObserver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/SimulatedAdSdk.h"
#include "shell/UIManager.h"

#include <optional>
#include <string>
#include <string_view>

namespace app {

using nlohmann::ordered_json;

namespace {

ordered_json Showing(const engine::Engine& engine)
{
    // Only one word is reported, so the order of the checks is a precedence: video wins over
    // interstitial, and interstitial over offerwall. Null stands both for an engine without the
    // simulated SDK and for an SDK showing nothing.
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
    const WaitInterstitialPanel* panel = MaxAds::Instance().CountdownPanel();
    if (!panel)
        return nullptr;
    // The panel's label and image may be unset; they then read as an empty string and a fill of 0,
    // so the keys and their types stay the same for the reader.
    return ordered_json {
        { "shown", panel->gameObject().ActiveInHierarchy() },
        { "isRun", panel->isRun },
        { "text", panel->text ? panel->text->GetText() : std::string() },
        { "fill", panel->image ? panel->image->fillAmount : 0.0f },
    };
}

std::string_view BoxName(BoxType type)
{
    // There is no default label: None breaks out, a value outside the enumerators matches no case,
    // and both end at the final "None".
    switch (type) {
    case BoxType::Copper:
        return "Copper";
    case BoxType::Silver:
        return "Silver";
    case BoxType::Gold:
        return "Gold";
    case BoxType::None:
        break;
    }
    return "None";
}

std::string TextOf(const engine::Text* label)
{
    // A missing label reads the same as a blank one here, unlike in the prizes part, where it is
    // null.
    return label ? label->GetText() : std::string();
}

bool IsShown(const engine::Button* button)
{
    return button && button->gameObject().ActiveInHierarchy();
}

// The switchboard's panel of that field, carrying its feature's component.
template <class T> const T* PanelOf(const UIManager::Panel& panel)
{
    // Two lookups can fail, an empty panel reference and an object without the component, and both
    // come back as a null pointer, so callers need one test.
    engine::GameObject* object = panel.get();
    return object ? object->GetComponent<T>() : nullptr;
}

ordered_json ListPanel(const UIManager* board)
{
    // The board is tested before its field is read, since no UIManager may exist yet.
    const auto* list = board ? PanelOf<OfferwallListPanel>(board->OfferwallListPanel) : nullptr;
    if (!list)
        return nullptr;
    return ordered_json {
        { "shown", list->gameObject().ActiveInHierarchy() },
        { "creditsText", TextOf(list->creditsText) },
        { "coinText", TextOf(list->coinText) },
    };
}

ordered_json BoxPanel(const UIManager* board)
{
    const auto* box = board ? PanelOf<OfferwallBoxPanel>(board->OfferwallBoxPanel) : nullptr;
    if (!box)
        return nullptr;
    // Here "no box" is the string "None", because BoxName translates the enumerator, while the
    // ledger's "unopenedBox" uses null for it.
    return ordered_json {
        { "shown", box->gameObject().ActiveInHierarchy() },
        { "stage", std::string(OfferwallBoxPanel::NameOf(box->CurrentStage())) },
        { "lastBoxType", std::string(BoxName(box->LastBoxType())) },
        { "lastAwardCoin", box->LastAwardCoin() },
        { "awardCoinText", TextOf(box->awardCoinText) },
        { "coinText", TextOf(box->coinText) },
        { "getButton", IsShown(box->getButton) },
        { "backButton", IsShown(box->backButton) },
        { "touchCardButton", IsShown(box->touchCardButton) },
    };
}

ordered_json Turntable(const UIManager* board)
{
    const auto* table = board ? PanelOf<TurntableBox>(board->TurntableBox) : nullptr;
    if (!table)
        return nullptr;
    return ordered_json {
        { "shown", table->gameObject().ActiveInHierarchy() },
        { "spinning", table->IsSpinning() },
        { "coinText", TextOf(table->coinText) },
        { "playButton", IsShown(table->playButton) },
        { "backButton", IsShown(table->backButton) },
    };
}

// The ledger's balances and counts, the box left unopened, and the three panels.
ordered_json Offerwall()
{
    const OfferwallSDK& ledger = OfferwallSDK::Instance();
    // Both optionals are tested for presence, not for value: an award of 0 is written as 0, and
    // only an empty optional becomes null.
    std::optional<BoxType> unopened = ledger.UnopenedBox();
    std::optional<int> award = ledger.UnopenedAward();
    const UIManager* board = UIManager::Instance.get();
    return ordered_json {
        { "TotalCredits", ledger.TotalCredits() },
        { "TotalPlatformCoin", ledger.TotalPlatformCoin() },
        { "CopperUsedCount", ledger.CopperUsedCount() },
        { "SilverUsedCount", ledger.SilverUsedCount() },
        { "GoldUsedCount", ledger.GoldUsedCount() },
        { "unopenedBox", unopened ? ordered_json(std::string(BoxName(*unopened))) : ordered_json(nullptr) },
        { "unopenedAward", award ? ordered_json(*award) : ordered_json(nullptr) },
        { "listPanel", ListPanel(board) },
        { "boxPanel", BoxPanel(board) },
        { "turntable", Turntable(board) },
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
        { "offerwall", Offerwall() },
    };
}

} // namespace app
