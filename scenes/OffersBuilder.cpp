/*
 * Fills the step reward and ad reward pop-ups with their frames, pictures, captions and buttons.
 * Each panel component gets callbacks for what lies outside it, such as adverts, prize pictures or
 * reports. The callbacks look up their targets when they run, so a part that is built later is
 * still found. The buttons lead back into the panel component's own methods.
 */
#include "scenes/OffersBuilder.h"

#include "ads/MaxAds.h"
#include "backend/NetworkManager.h"
#include "backend/NoticeHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rewards/ADRewardPanel.h"
#include "rewards/StepRewardPanel.h"
#include "scenes/SceneKit.h"
#include "shell/ResourcesUI.h"
#include "shell/UIManager.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace engine;

namespace scenes {

namespace {

using namespace kit;

// This screen's captions are 46 px unless a button says otherwise.
constexpr kit::ButtonMaker<46> MakeButton;

// Level with the shell's dialogs when its canvas is missing.

StepRewardPanel::Calls StepRewardCalls(const SharedServices& services)
{
    // The event callback holds its own copy of the shared services and reads the reporter only
    // when it is called. This matters because BuildGameScene sets the reporter after BuildOffers
    // has returned; a reporter read here would still be null. Without a banner or a reporter, the
    // call logs a warning and does nothing else.
    return {
        .showRewardedAd
        = [](std::function<void(bool)> onDone) { MaxAds::Instance().ShowRewardedAd(std::move(onDone)); },
        .showNotice =
            [] {
                if (NetAndNoti::NoticeHelper* helper = NetAndNoti::NoticeHelper::Helper.get())
                    helper->ShowNotice();
                else
                    Log::Warn("StepRewardPanel: there is no notice banner in this run");
            },
        .sendLevelPassEvent =
            [services](std::string_view lvType, int levelIndex, bool isBoss, int scoreGet, int eventCount) {
                if (NetAndNoti::NetworkManager* agent = services->reporter.get())
                    agent->SendLevelPassEvent(lvType, levelIndex, isBoss, scoreGet, eventCount);
                else
                    Log::Warn("StepRewardPanel: there is no backend reporter in this scene");
            },
        .closeADLoadingPanel =
            [] {
                // With no switchboard, this request is dropped without a warning.
                if (UIManager* board = UIManager::Instance.get())
                    board->CloseADLoadingPanel();
            },
    };
}

// Gives null when there is no registry. It is passed to the ad reward panel as a function, so a
// picture is looked up when a prize type is known, not while the scene is built.
std::shared_ptr<Sprite> PiecesIcon(std::string_view type)
{
    ResourcesUI* registry = ResourcesUI::Instance.get();
    return registry ? registry->GetPieces(type) : nullptr;
}

void BuildStepReward(GameObject& panel, const SharedServices& services)
{
    // Positions below are relative to the dialog's frame, while the component goes on the panel
    // itself, which is the object the switchboard knows.
    Transform& frame = Dialog(panel.transform(), { 900, 1040 }, "Lucky Bonus!").transform();
    auto* offer = panel.AddComponent<StepRewardPanel>();
    offer->calls = StepRewardCalls(services);
    // Later siblings are drawn over earlier ones, so the halo comes first. The cash then overlaps
    // the gold a little: gold spans x -165 to 25, cash -25 to 165.
    Decoration(kit::Rect("Glow", frame, { 0, 190 }, { 440, 440 }), "Solitaire/Sprites/Halo", kGold);
    Decoration(kit::Rect("Gold", frame, { -70, 210 }, { 190, 190 }), "Solitaire/Sprites/IconGold");
    Decoration(kit::Rect("Cash", frame, { 70, 170 }, { 190, 190 }), "Solitaire/Sprites/IconCash");
    kit::Label(kit::Rect("Content", frame, { 0, -70 }, { 760, 150 }),
        "Watch a video to win a mystery reward!", 46, kInk);
    offer->adBtn = &MakeButton("adBtn", frame, { 0, -240 }, { 560, 140 }, "Solitaire/Sprites/ButtonGreen",
        "    CLAIM", Call(offer, &StepRewardPanel::OnRewardADBtn), 56);
    // The icon covers x -230 to -150 inside the button, and the leading spaces in the caption push
    // the word to the right to make room for it.
    Decoration(kit::Rect("Video", offer->adBtn->transform(), { -190, 0 }, { 80, 80 }),
        "Solitaire/Sprites/IconVideo");
    offer->noThanksBtn = &MakeButton("noThanksBtn", frame, { 0, -400 }, { 420, 110 },
        "Solitaire/Sprites/ButtonGray", "NO THANKS", Call(offer, &StepRewardPanel::OnNoThanksBtn), 42);
}

void BuildADReward(GameObject& panel)
{
    // The content is what slides in; the dimming stays in place.
    GameObject& container = kit::Fill("container", panel.transform());
    Transform& frame = Dialog(container.transform(), { 900, 1000 }, "Prize Time!").transform();
    auto* offer = panel.AddComponent<ADRewardPanel>();
    offer->container = &container;
    offer->piecesIcon = PiecesIcon;
    offer->showInterstitial
        = [](std::function<void(bool)> onDone) { MaxAds::Instance().ShowInterstitial(std::move(onDone)); };
    Decoration(kit::Rect("Glow", frame, { 0, 160 }, { 440, 440 }), "Solitaire/Sprites/Halo", kGold);
    // Until a prize has been drawn the pop-up shows the gold prize.
    offer->icon = &Decoration(kit::Rect("icon", frame, { 0, 160 }, { 200, 200 }), "Solitaire/Sprites/gold");
    kit::Label(kit::Rect("Content", frame, { 0, -110 }, { 760, 140 }),
        "Keep collecting the pieces of your prize!", 44, kInk);
    // This button and the close button are not stored in fields of the panel, unlike those of the
    // step reward; their listeners are the only link to it.
    Button& watch = MakeButton("OnClickADBtn", frame, { 0, -300 }, { 520, 140 },
        "Solitaire/Sprites/ButtonBlue", "    WATCH AD", Call(offer, &ADRewardPanel::OnClickADBtn), 52);
    Decoration(kit::Rect("Video", watch.transform(), { -180, 0 }, { 80, 80 }), "Solitaire/Sprites/IconVideo");
    // On the 900 by 1000 frame, this puts the button 25 inside the top and right edges. A larger
    // or smaller frame needs a new position.
    MakeButton("OnCloseBtn", frame, { 380, 430 }, { 90, 90 }, "Solitaire/Sprites/IconClose", "",
        Call(offer, &ADRewardPanel::OnCloseBtn));
}

} // namespace

void BuildOffers(Transform& sceneRoot, const SharedServices& services)
{
    // Only this panel is given the services, because only its callbacks send reports. Both panels
    // name the same canvas.
    BuildStepReward(kit::FeaturePanel(sceneRoot, "StepRewardPanel", "OffersCanvas"), services);
    BuildADReward(kit::FeaturePanel(sceneRoot, "ADRewardPanel", "OffersCanvas"));
}

} // namespace scenes
