/*
 * Assembles the ad side of the game scene and connects it to the simulated ad SDK. BuildAds gets
 * the SDK first, then builds two overlay canvases under sceneRoot: the countdown panel and, above
 * it, the SDK's own screens. The buttons on those screens call back into SimulatedAdScreen, and
 * the screen is attached to the SDK only once its roots, labels and offers are set. The stub
 * components go on objects of their own, outside sceneRoot.
 */
#include "scenes/AdsBuilder.h"

#include "ads/AdsController.h"
#include "ads/AdsCount.h"
#include "ads/AdsSettings.h"
#include "ads/VideoAdsStub.h"
#include "ads/WaitInterstitialPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/SimulatedAdScreen.h"
#include "platform/SimulatedAdSdk.h"
#include "scenes/SceneKit.h"

#include <string>

using namespace engine;

namespace scenes {

namespace {

// The countdown sits above every panel; the SDK's own screens sit above that, as a real SDK's
// activity covers the whole game.
constexpr int kCountdownOrder = 900;
constexpr int kSdkScreenOrder = 1000;

const Color kShade { 0, 0, 0, 0.6f };
const Color kGold { 1, 0.86f, 0.35f, 1 };

// The caption spells out the amount by hand, so a change to credits needs the same change in text:
// the row that reads +250 carries 250.
struct OfferLine {
    const char* name;
    const char* text;
    int credits;
};
constexpr OfferLine kOffers[] = {
    { "Offer1", "Reach level 5 in Star Farm   +100", 100 },
    { "Offer2", "Win 3 rounds of Gem Rush   +250", 250 },
    { "Offer3", "Finish Ocean Quest   +1000", 1000 },
};

// Places the button in the upper right and lowers it by the top safe-area inset, so a notch
// doesn't cover it: an inset of 80 puts its centre at y 780. The button has no listener yet; the
// caller attaches one.
Button& CloseButton(std::string name, Transform& parent)
{
    GameObject& object = kit::Rect(std::move(name), parent, { 440, 860 - kit::SafeArea().top }, { 120, 120 });
    kit::Picture(object, "Solitaire/Sprites/IconClose");
    return *object.AddComponent<Button>();
}

void BuildWaitInterstitialPanel(Transform& sceneRoot)
{
    Canvas& canvas = kit::OverlayCanvas("WaitInterstitialCanvas", &sceneRoot, kCountdownOrder);
    GameObject& panel = kit::Fill("WaitInterstitialPanel", canvas.transform());
    kit::Picture(panel, "", kShade);
    GameObject& ringBack = kit::Rect("RingBack", panel.transform(), { 0, 80 }, { 360, 360 });
    kit::Picture(ringBack, "Solitaire/Sprites/ButtonRound", { 1, 1, 1, 0.25f }).raycastTarget = false;
    Image& ring = kit::Picture(kit::Rect("Ring", panel.transform(), { 0, 80 }, { 360, 360 }),
        "Solitaire/Sprites/ButtonRound", kGold);
    // As a radial fill, the gold ring can show just part of a turn. The faint ring of the same
    // size and place behind it stays whole, so the missing part remains visible.
    ring.type = Image::Type::Filled;
    ring.fillMethod = Image::FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.raycastTarget = false;
    Text& digit = kit::Label(kit::Rect("Text", panel.transform(), { 0, 80 }, { 300, 300 }), "3", 180);
    kit::Label(
        kit::Rect("Caption", panel.transform(), { 0, -220 }, { 900, 100 }), "The advert starts in", 56);

    auto* countdown = panel.AddComponent<WaitInterstitialPanel>();
    countdown->text = &digit;
    countdown->image = &ring;
}

void BuildSdkScreen(Transform& sceneRoot, platform::SimulatedAdSdk& sdk)
{
    Canvas& canvas = kit::OverlayCanvas("SimulatedAdScreen", &sceneRoot, kSdkScreenOrder);
    // The component sits on the canvas object and not on one of the three views, so hiding a view
    // does not switch the component off with it.
    auto* screen = canvas.gameObject().AddComponent<platform::SimulatedAdScreen>();
    screen->sdk = &sdk;

    GameObject& video = kit::Fill("AdVideo", canvas.transform());
    // Each view is switched off as soon as it exists, so none of it shows until its root is
    // activated.
    video.SetActive(false);
    kit::Picture(video, "", { 0.05f, 0.05f, 0.08f, 1 });
    kit::Label(
        kit::Rect("Title", video.transform(), { 0, 600 }, { 1000, 120 }), "Sponsored video", 72, kGold);
    kit::Picture(
        kit::Rect("Picture", video.transform(), { 0, 150 }, { 600, 600 }), "Solitaire/Sprites/IconVideo")
        .raycastTarget
        = false;
    screen->videoCountdown
        = &kit::Label(kit::Rect("Countdown", video.transform(), { 0, -300 }, { 600, 200 }), "", 150);
    screen->videoHint = &kit::Label(kit::Rect("Hint", video.transform(), { 0, -480 }, { 1000, 100 }), "", 48);
    // The listener keeps a plain pointer to the component. Button and component live under the
    // same canvas, so they go together when that canvas is destroyed.
    CloseButton("AdVideoClose", video.transform()).onClick.AddListener([screen] { screen->OnVideoClose(); });
    screen->videoRoot = &video;

    GameObject& interstitial = kit::Fill("AdInterstitial", canvas.transform());
    interstitial.SetActive(false);
    kit::Picture(interstitial, "", { 0.1f, 0.2f, 0.45f, 1 });
    kit::Label(kit::Rect("Title", interstitial.transform(), { 0, 300 }, { 1000, 200 }), "Lucky Klondike", 110,
        kGold);
    kit::Label(
        kit::Rect("Body", interstitial.transform(), { 0, 60 }, { 1000, 120 }), "Deal again, win again!", 64);
    CloseButton("AdInterstitialClose", interstitial.transform()).onClick.AddListener([screen] {
        screen->OnInterstitialClose();
    });
    screen->interstitialRoot = &interstitial;

    GameObject& offerwall = kit::Fill("Offerwall", canvas.transform());
    offerwall.SetActive(false);
    kit::Picture(offerwall, "", { 0.12f, 0.1f, 0.2f, 1 });
    kit::Label(kit::Rect("Title", offerwall.transform(), { 0, 700 }, { 1000, 140 }), "Earn stars", 90, kGold);
    float y = 350;
    // The rows are centred at y 350, 90 and -170; being 200 high, they leave gaps of 60.
    for (size_t i = 0; i < std::size(kOffers); ++i, y -= 260) {
        GameObject& row = kit::Rect(kOffers[i].name, offerwall.transform(), { 0, y }, { 900, 200 });
        kit::Picture(row, "Solitaire/Sprites/ButtonGreen");
        kit::Label(kit::Rect("Text", row.transform(), { 0, 0 }, { 860, 180 }), kOffers[i].text, 48);
        auto* button = row.AddComponent<Button>();
        // The index is captured by value. Row i is also pushed as entry i of a list that starts
        // out empty, so the number passed to OnOffer matches the entry for that button.
        button->onClick.AddListener([screen, i] { screen->OnOffer(i); });
        screen->offers.push_back({ button, kOffers[i].credits });
    }
    CloseButton("OfferwallClose", offerwall.transform()).onClick.AddListener([screen] {
        screen->OnOfferwallClose();
    });
    screen->offerwallRoot = &offerwall;

    sdk.AttachScreen(screen);
}

// Lasting stubs: created afresh with every game scene, where all but the first destroy themselves.
template <class T> void BuildStub(const char* name)
{
    // No parent is given, so the object stands outside sceneRoot: neither that root's inactive
    // state during the build nor its destruction reaches it.
    GameObject::Create(name)->AddComponent<T>();
}

} // namespace

void BuildAds(Transform& sceneRoot)
{
    // Needed before the screens, because BuildSdkScreen links both ways: the screen gets a pointer
    // to the SDK, and the SDK gets the screen of the scene now being built.
    auto& sdk = platform::SimulatedAdSdk::Install(Engine::Current(), AdsSettings::Current().sdk);
    BuildWaitInterstitialPanel(sceneRoot);
    BuildSdkScreen(sceneRoot, sdk);
    BuildStub<AdsController>("AdsController");
    BuildStub<AdsCount>("AdsCount");
    BuildStub<VideoAdsStub>("VideoAdsStub");
}

} // namespace scenes
