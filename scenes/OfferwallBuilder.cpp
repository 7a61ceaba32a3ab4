/*
 * Builds the three offerwall panels: the list of boxes for sale, the full-screen box opening and
 * the turntable. Calls makes one set of callbacks, which is copied into each panel and carries its
 * requests to the switchboard, the adverts, the notice banner and the backend reporter. The order
 * of kBoxes ties together the list's rows, the closed pictures and the opened boxes.
 * BuildOfferwall returns a function that sets the kind of box to open, which BuildGameScene stores
 * as the switchboard's hook.
 */
#include "scenes/OfferwallBuilder.h"

#include "ads/CopperBox.h"
#include "ads/MaxAds.h"
#include "ads/OfferwallBoxPanel.h"
#include "ads/OfferwallBoxPanel2Box.h"
#include "ads/OfferwallListPanel.h"
#include "ads/OfferwallSDK.h"
#include "ads/TurntableBox.h"
#include "backend/NetworkManager.h"
#include "backend/NoticeHelper.h"
#include "effects/PlayFlyToMenu.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "scenes/SceneKit.h"
#include "shell/TipPanel2.h"
#include "shell/UIManager.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

using namespace engine;

namespace scenes {

namespace {

using namespace kit;

// This screen's captions are 46 px unless a button says otherwise.
constexpr kit::ButtonMaker<46> MakeButton;

constexpr std::string_view kCoinSprite = "Solitaire/Sprites/IconPlatformCoin";
constexpr std::string_view kStarSprite = "Solitaire/Sprites/IconStar";

// The short name is the stem of several others: "copper" gives the row "Rowcopper", the object
// "copperBox" and the animation state "copperBox2Open". The type is used to ask for the price.
struct BoxLook {
    BoxType type;
    const char* name;
    const char* title;
    const char* closed;
    const char* opened;
};
// In the order of the box kinds, so the panel's pictures are indexed by them.
constexpr std::array<BoxLook, 3> kBoxes { {
    { BoxType::Copper, "copper", "Copper Box", "Solitaire/Sprites/OfferwallCopperBox",
        "Solitaire/Sprites/OfferwallCopperBoxOpened" },
    { BoxType::Silver, "silver", "Silver Box", "Solitaire/Sprites/OfferwallSilverBox",
        "Solitaire/Sprites/OfferwallSilverBoxOpened" },
    { BoxType::Gold, "gold", "Gold Box", "Solitaire/Sprites/OfferwallGoldBox",
        "Solitaire/Sprites/OfferwallGoldBoxOpened" },
} };
constexpr Vec2 kBoxSize { 420, 420 };
constexpr float kOpenedSeconds = 0.6f;
constexpr float kSpinSeconds = 3.2f;

// Turns a UIManager method without arguments into a callback. The board is looked up on each call,
// and without one the call does nothing.
std::function<void()> Board(void (UIManager::*operation)())
{
    return [operation] {
        if (UIManager* board = UIManager::Instance.get())
            (board->*operation)();
    };
}

// Only sendLevelPassEvent needs the services, and it keeps its own copy of the shared handle:
// BuildGameScene sets the reporter after BuildOfferwall has returned, so it must be read at the
// time of the call. The other callbacks find their targets through global instances.
OfferwallCalls Calls(const SharedServices& services)
{
    OfferwallCalls calls;
    calls.openTipPanel = [](const TipPanelParameter& p) {
        if (UIManager* board = UIManager::Instance.get())
            board->OpenTipPanel(p);
    };
    calls.openTipText = [](const std::string& content, bool isAutoClose) {
        if (UIManager* board = UIManager::Instance.get())
            board->OpenTipPanel(content, isAutoClose);
    };
    calls.closeTipText = [](const std::string& content) {
        UIManager* board = UIManager::Instance.get();
        GameObject* panel = board ? board->TipPanel.get() : nullptr;
        auto* tip = panel ? panel->GetComponent<TipPanel2>() : nullptr;
        // Closes the tip only while it is showing this very text. If another message has replaced
        // it in the meantime, a late request to close the old one leaves the new one open.
        if (tip && panel->ActiveSelf() && tip->p.content == content)
            board->CloseTipPanel();
    };
    calls.openOfferwallBoxPanel = [](BoxType type) {
        if (UIManager* board = UIManager::Instance.get())
            board->OpenOfferwallBoxPanel(type);
    };
    calls.closeOfferwallListPanel = Board(&UIManager::CloseOfferwallListPanel);
    calls.closeOfferwallBoxPanel = Board(&UIManager::CloseOfferwallBoxPanel);
    calls.closeTurntableBox = Board(&UIManager::CloseTurntableBox);
    calls.showOfferwall = [] { MaxAds::Instance().ShowOfferwall(); };
    calls.showNotice = [] {
        if (NetAndNoti::NoticeHelper* helper = NetAndNoti::NoticeHelper::Helper.get())
            helper->ShowNotice();
        else
            Log::Warn("OfferwallBoxPanel: there is no notice banner in this run");
    };
    calls.sendLevelPassEvent
        = [services](std::string_view lvType, int levelIndex, bool isBoss, int scoreGet, int eventCount) {
              if (NetAndNoti::NetworkManager* agent = services->reporter.get())
                  agent->SendLevelPassEvent(lvType, levelIndex, isBoss, scoreGet, eventCount);
              else
                  Log::Warn("OfferwallBoxPanel: there is no backend reporter in this scene");
          };
    return calls;
}

// A balance pill: its icon and the label that shows the amount.
Text& Balance(Transform& parent, std::string name, Vec2 centre, std::string_view icon)
{
    // The pill is named after its label, so "coinText" sits inside "coinTextBox". The name is read
    // here before it is moved into the label below, and that order has to stay. The icon ends at x
    // -60, just where the label begins.
    GameObject& pill = kit::Rect(name + "Box", parent, centre, { 300, 96 });
    Decoration(pill, "Solitaire/Sprites/PanelPlain", { 0, 0, 0, 0.35f }).type = Image::Type::Sliced;
    Decoration(kit::Rect("Icon", pill.transform(), { -100, 0 }, { 80, 80 }), icon).preserveAspect = true;
    return kit::Label(kit::Rect(std::move(name), pill.transform(), { 40, 0 }, { 200, 80 }), "0", 50);
}

void BuildList(GameObject& panel, const OfferwallCalls& calls)
{
    constexpr Vec2 kSize { 940, 1380 };
    Transform& frame = kit::Dialog(panel.transform(), kSize, "Star Boxes").transform();
    auto* list = panel.AddComponent<OfferwallListPanel>();
    list->calls = calls;
    list->creditsText = &Balance(frame, "creditsText", { -170, 400 }, kStarSprite);
    list->coinText = &Balance(frame, "coinText", { 170, 400 }, kCoinSprite);

    using Handler = void (OfferwallListPanel::*)();
    const std::array<std::pair<const char*, Handler>, 3> handlers { {
        { "BuyCopperEvent", &OfferwallListPanel::BuyCopperEvent },
        { "BuySilverEvent", &OfferwallListPanel::BuySilverEvent },
        { "BuyGoldEvent", &OfferwallListPanel::BuyGoldEvent },
    } };
    // Row i takes its look from kBoxes, its method from handlers and its field from here, so all
    // three must keep the order copper, silver, gold. Reordering only one of them would make a row
    // show one box's price and buy another.
    std::array<Button**, 3> fields { &list->copperButton, &list->silverButton, &list->goldButton };
    const OfferwallSDK& ledger = OfferwallSDK::Instance();
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        const BoxLook& look = kBoxes[i];
        // The rows are centred at y 190, -50 and -290; being 220 high, they leave gaps of 20.
        float y = 190 - static_cast<float>(i) * 240;
        GameObject& row = kit::Rect(std::string("Row") + look.name, frame, { 0, y }, { 840, 220 });
        Decoration(row, "Solitaire/Sprites/PanelPlain", { 1, 0.97f, 0.9f, 1 }).type = Image::Type::Sliced;
        Decoration(kit::Rect("Box", row.transform(), { -300, 0 }, { 180, 180 }), look.closed).preserveAspect
            = true;
        kit::Title(kit::Rect("Name", row.transform(), { -40, 0 }, { 320, 80 }), look.title, 50, kInk);
        // The button's own caption is left empty, because the star and the price are added as
        // separate children.
        Button& buy = MakeButton(handlers[i].first, row.transform(), { 270, 0 }, { 250, 110 },
            "Solitaire/Sprites/ButtonGreen", "", Call(list, handlers[i].second));
        Decoration(kit::Rect("Star", buy.transform(), { -88, 0 }, { 56, 56 }), kStarSprite).preserveAspect
            = true;
        // The price is read from the ledger once, while the scene is built; nothing here updates
        // the label if it changes later.
        kit::Label(kit::Rect("Text", buy.transform(), { 30, 0 }, { 170, 80 }),
            std::to_string(ledger.PriceOf(look.type)), 42);
        *fields[i] = &buy;
    }
    kit::Label(kit::Rect("Hint", frame, { 0, -455 }, { 820, 70 }),
        "Complete offers to earn stars, then open boxes for coins.", 36, kInk);
    MakeButton("OnOpenOfferwallEvent", frame, { 0, -580 }, { 520, 120 }, "Solitaire/Sprites/ButtonBlue",
        "GET STARS", Call(list, &OfferwallListPanel::OnOpenOfferwallEvent), 54);
    // Half the dialog's size less 60 gives (410, 630), which leaves the 90 wide button 15 inside
    // the top and right edges. Being derived from kSize, it follows a change of the dialog's size.
    MakeButton("OnBackBtnEvent", frame, { kSize.x / 2 - 60, kSize.y / 2 - 60 }, { 90, 90 },
        "Solitaire/Sprites/IconClose", "", Call(list, &OfferwallListPanel::OnBackBtnEvent));
}

// The closed box shakes, swells and fades as its lid gives way.
Sequence BoxOpening(GameObject& object)
{
    Transform& t = object.transform();
    Sequence clip = Sequence::Create();
    // The shake takes 0.5 seconds and the swelling follows it for 0.35. The fade is joined to the
    // swelling, not added after it: its delay of 0.1 plus 0.25 ends at the same moment, so the
    // whole clip lasts 0.85 seconds.
    clip.Append(Tweens::ShakeRotation(t, 0.5f, Vec3 { 0, 0, 14 }, 12, 40));
    clip.Append(Tweens::Scale(t, 1.25f, 0.35f).SetEase(Ease::OutQuad));
    // Without a CanvasGroup only the fade is left out; the box still shakes and swells.
    if (auto* group = object.GetComponent<CanvasGroup>())
        clip.Join(UITweens::Fade(*group, 0, 0.25f).SetDelay(0.1f));
    return clip;
}

// The opened box pops up out of the closed one.
Sequence BoxOpened(GameObject& object)
{
    Transform& t = object.transform();
    // Set directly and not by the tween, so the box is already small when the clip begins. The
    // OutBack ease carries it slightly past full size before it settles at 1.
    t.SetLocalScale({ 0.4f, 0.4f, 1 });
    Sequence clip = Sequence::Create();
    clip.Append(Tweens::Scale(t, 1, kOpenedSeconds).SetEase(Ease::OutBack));
    return clip;
}

void Confetti(GameObject& parent, int seed, float fall)
{
    constexpr std::array<Color, 5> kColours { {
        { 1, 0.35f, 0.35f, 1 },
        { 1, 0.8f, 0.2f, 1 },
        { 0.35f, 0.85f, 0.4f, 1 },
        { 0.3f, 0.6f, 1, 1 },
        { 0.8f, 0.45f, 1, 1 },
    } };
    // A fixed scatter, so every showing looks the same and nothing draws on the game's random numbers.
    for (int i = 0; i < 24; ++i) {
        // Remainders spread the pieces over x -500 to 499 and y 361 to 880. For i = 1 and seed 1,
        // h is 48, x is 184 - 500 = -316 and y is 880 - 365 = 515. The same h also gives the tilt,
        // here 192 degrees.
        int h = (i * 37 + seed * 11) % 97;
        float x = static_cast<float>((i * 131 + seed * 53) % 1000) - 500;
        float y = 880 - static_cast<float>((h * 7 + i * 29) % 520);
        GameObject& bit = kit::Rect("Bit" + std::to_string(i), parent.transform(), { x, y }, { 22, 38 });
        Decoration(bit, "", kColours[static_cast<size_t>(i) % kColours.size()]);
        bit.transform().SetLocalEulerAngles({ 0, 0, static_cast<float>(h * 4) });
        // The fall takes 2.5, 2.9, 3.3 or 3.7 seconds depending on i, so neighbouring pieces drift
        // out of step. The loop count of -1 repeats it without end.
        Tweens::LocalMoveY(bit.transform(), y - fall, 2.5f + static_cast<float>(i % 4) * 0.4f)
            .SetLoops(-1)
            .SetTarget(&bit);
    }
}

// Adds the children from back to front, since later ones are drawn over earlier ones: backdrop,
// confetti, title and balance, the boxes, and last the buttons and the card.
std::function<void(BoxType)> BuildBoxPanel(GameObject& panel, const OfferwallCalls& calls)
{
    auto* boxPanel = panel.AddComponent<OfferwallBoxPanel>();
    boxPanel->calls = calls;
    Transform& root = panel.transform();
    // The table stays out of the way while the box is the whole screen.
    Decoration(kit::Fill("Backdrop", root), "", { 0.02f, 0.03f, 0.08f, 0.82f });
    boxPanel->confettiShowerRainbow = &kit::Fill("confettiShowerRainbow", root);
    // The seed is what sets the two showers apart: 1 here and 2 below give different scatters from
    // the same formula.
    Confetti(*boxPanel->confettiShowerRainbow, 1, 420);
    boxPanel->confettiDirectionalRainbow = &kit::Fill("confettiDirectionalRainbow", root);
    Confetti(*boxPanel->confettiDirectionalRainbow, 2, 300);

    kit::Title(kit::Rect("Title", root, { 0, 560 }, { 900, 120 }), "Open your box!", 84, kGold);
    boxPanel->coinText = &Balance(root, "coinText", { 0, 430 }, kCoinSprite);

    // The closed box and the three opened ones share this position and size, so one can take the
    // other's place without a jump.
    GameObject& closed = kit::Rect("box", root, { 0, 80 }, kBoxSize);
    // The copper picture is just the starting one; boxList, filled below, holds the closed picture
    // of each kind.
    boxPanel->boxImage = &Decoration(closed, kBoxes[0].closed);
    boxPanel->boxImage->preserveAspect = true;
    // BoxOpening looks for this group to fade the box; without it the box would stay opaque to the
    // end of the clip.
    closed.AddComponent<CanvasGroup>();
    auto* closing = closed.AddComponent<Animator>();
    closing->AddState(OfferwallBoxPanel::kCloseState, BoxOpening);
    // Starts disabled, so the opening clip has to wait until the animator is enabled.
    closing->SetEnabled(false);
    closed.AddComponent<OfferwallBoxPanel2Box>()->offerwallBoxPanel = boxPanel;
    boxPanel->box = &closed;
    for (size_t i = 0; i < kBoxes.size(); ++i)
        boxPanel->boxList[i] = Sprites::Load(kBoxes[i].closed);

    // In the order of kBoxes, so that pass i stores its object in the field for the same kind.
    std::array<Ref<GameObject>*, 3> opened { &boxPanel->copperBox, &boxPanel->silverBox, &boxPanel->goldBox };
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        GameObject& object = kit::Rect(std::string(kBoxes[i].name) + "Box", root, { 0, 80 }, kBoxSize);
        GameObject& image = kit::Fill("Image", object.transform());
        // Added before the box picture so that the halo is drawn behind it. Both hang below the
        // object that BoxOpened scales, and so they pop up together.
        GameObject& shine = kit::Fill("Shine", image.transform());
        shine.AddComponent<CanvasGroup>();
        Decoration(shine, "Solitaire/Sprites/Halo", kGold);
        GameObject& picture = kit::Fill("Box", image.transform());
        picture.AddComponent<CanvasGroup>();
        Decoration(picture, kBoxes[i].opened).preserveAspect = true;
        auto* animator = object.AddComponent<Animator>();
        // One string both registers the state and names it as the default, so the two cannot
        // differ. Unlike the closed box's animator, this one is left enabled.
        std::string state = std::string(kBoxes[i].name) + "Box2Open";
        animator->AddState(state, BoxOpened);
        animator->SetDefaultState(state);
        object.AddComponent<CopperBox>()->offerwallBoxPanel = boxPanel;
        // All three opened boxes start hidden, as only the kind being opened should appear.
        object.SetActive(false);
        *opened[i] = &object;
    }

    boxPanel->getButton = &MakeButton("getButton", root, { 0, -330 }, { 460, 140 },
        "Solitaire/Sprites/ButtonGreen", "OPEN", Call(boxPanel, &OfferwallBoxPanel::GetBtnEvent), 60);
    boxPanel->backButton = &MakeButton("backButton", root, { 0, -520 }, { 360, 110 },
        "Solitaire/Sprites/ButtonGray", "BACK", Call(boxPanel, &OfferwallBoxPanel::OnBackBtnEvent), 46);

    // The card is itself a button, and the award badge and the hint are its children, so showing
    // or hiding the card takes them along.
    Button& card = MakeButton("touchCardButton", root, { 0, -420 }, { 240, 330 },
        "Solitaire/Sprites/SpecialCard", "", Call(boxPanel, &OfferwallBoxPanel::OnTouchCardButtonEvent));
    GameObject& badge = kit::Rect("Award", card.transform(), { 0, 10 }, { 200, 110 });
    Decoration(badge, "Solitaire/Sprites/ButtonRound", { 0, 0, 0, 0.55f });
    boxPanel->awardCoinText = &kit::Title(kit::Fill("awardCoinText", badge.transform()), "+0", 64, kGold);
    kit::Label(kit::Rect("Hint", card.transform(), { 0, -210 }, { 600, 70 }), "Tap the card to collect", 44);
    boxPanel->touchCardButton = &card;
    // The card spans y -585 to -255 and so lies over both the OPEN and the BACK button. It has to
    // start hidden, or it would cover them.
    card.gameObject().SetActive(false);

    // The coins fly from the panel to the menu bar's coin balance.
    auto* fly = GameObject::Create("playFlyToMenu", &root)->AddComponent<PlayFlyToMenu>();
    fly->topPanel = &panel;
    fly->sprite = Sprites::Load(std::string(kCoinSprite));
    // The builder is given only its panel, so it climbs to the topmost parent and searches from
    // there. The menu bar must already exist by then, which holds in BuildGameScene because
    // BuildPanels runs earlier. If there is no "CoinIcon", the target is left unset.
    Transform* sceneRoot = &root;
    while (sceneRoot->Parent())
        sceneRoot = sceneRoot->Parent();
    if (GameObject* coinIcon = FindBelow(*sceneRoot, "CoinIcon"))
        fly->target = coinIcon;
    boxPanel->playFlyToMenu = fly;

    // The returned function outlives this builder, so it holds a Ref and checks it on each call
    // instead of keeping the plain pointer; once the panel is gone, the call does nothing.
    Ref<OfferwallBoxPanel> ref(boxPanel);
    return [ref](BoxType type) {
        if (OfferwallBoxPanel* target = ref.get())
            target->SetType(type);
    };
}

// The wheel turns several times and slows to a stop somewhere new.
Animator::Clip WheelSpin(const Ref<GameObject>& wheel)
{
    return [wheel](GameObject&) {
        Sequence clip = Sequence::Create();
        if (GameObject* w = wheel.get()) {
            // At least four full turns, plus a random number of 30 degree steps: a draw of 5 gives
            // -(1440 + 150) = -1590. The draw sits inside the clip function, so each new clip gets
            // its own. LocalAxisAdd adds the turn to the present rotation, so a spin starts from
            // where the last one stopped.
            float turn = -(1440.0f + static_cast<float>(Random::Range(0, 12)) * 30);
            clip.Append(
                Tweens::LocalRotate(w->transform(), { 0, 0, turn }, kSpinSeconds, RotateMode::LocalAxisAdd)
                    .SetEase(Ease::OutQuint));
        } else {
            // With the wheel gone, the clip still lasts as long as a spin, so whatever waits for
            // its end keeps the same timing.
            clip.AppendInterval(kSpinSeconds);
        }
        return clip;
    };
}

void BuildTurntable(GameObject& panel, const OfferwallCalls& calls)
{
    constexpr Vec2 kSize { 940, 1420 };
    Transform& frame = kit::Dialog(panel.transform(), kSize, "Turntable").transform();
    // The animation player comes before the turntable, which listens to it when it wakes.
    auto* animator = panel.AddComponent<Animator>();
    auto* table = panel.AddComponent<TurntableBox>();
    table->calls = calls;
    table->coinText = &Balance(frame, "coinText", { 0, 410 }, kCoinSprite);

    GameObject& wheel = kit::Rect("wheel", frame, { 0, -50 }, { 680, 680 });
    Decoration(wheel, "Solitaire/Sprites/Wheel");
    Decoration(kit::Rect("Pointer", frame, { 0, 300 }, { 100, 125 }), "Solitaire/Sprites/WheelPointer");
    // Registered only now because the clip needs the wheel, which is made after the animator. The
    // clip keeps a Ref to it.
    animator->AddState(TurntableBox::kSpinState, WheelSpin(&wheel));

    table->playButton = &MakeButton("playButton", frame, { 0, -540 }, { 460, 140 },
        "Solitaire/Sprites/ButtonGreen", "", Call(table, &TurntableBox::OnPlayBtnEvent));
    kit::Label(kit::Rect("Text", table->playButton->transform(), { -50, 0 }, { 220, 100 }), "SPIN", 56);
    Decoration(kit::Rect("Coin", table->playButton->transform(), { 90, 0 }, { 60, 60 }), kCoinSprite)
        .preserveAspect
        = true;
    // The price is fixed text here, whereas the list reads its prices from the ledger, so a change
    // to the cost of a spin has to be made in this label as well.
    kit::Label(kit::Rect("Price", table->playButton->transform(), { 160, 0 }, { 100, 80 }), "100", 40);
    table->backButton = &MakeButton("backButton", frame, { kSize.x / 2 - 60, kSize.y / 2 - 60 }, { 90, 90 },
        "Solitaire/Sprites/IconClose", "", Call(table, &TurntableBox::OnBackBtnEvent));
}

} // namespace

std::function<void(BoxType)> BuildOfferwall(Transform& sceneRoot, const SharedServices& services)
{
    // A box a killed game left unopened is paid before anything can show the balance.
    OfferwallSDK::Instance().SettleUnopenedBox();
    // Each panel stores its own copy of these callbacks, so this local set may end with the
    // function.
    OfferwallCalls calls = Calls(services);
    BuildList(kit::FeaturePanel(sceneRoot, "OfferwallListPanel", "OfferwallCanvas"), calls);
    auto prepareBox
        = BuildBoxPanel(kit::FeaturePanel(sceneRoot, "OfferwallBoxPanel", "OfferwallCanvas"), calls);
    BuildTurntable(kit::FeaturePanel(sceneRoot, "TurntableBox", "OfferwallCanvas"), calls);
    return prepareBox;
}

} // namespace scenes
