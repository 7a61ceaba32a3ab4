#include "scenes/PanelsBuilder.h"

#include "ads/MaxAds.h"
#include "ads/WaitInterstitialPanel.h"
#include "data/GameSettings.h"
#include "effects/PopFlyReward.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "scenes/SceneKit.h"
#include "shell/GuidePanel.h"
#include "shell/LaunchPanel.h"
#include "shell/MenuPanel.h"
#include "shell/PanelPlaceholder.h"
#include "shell/PrivacyFullPanel.h"
#include "shell/PrivacyPanel.h"
#include "shell/RateUsPanel.h"
#include "shell/ScaleSceneController.h"
#include "shell/SettingPanel.h"
#include "shell/TipPanel2.h"
#include "shell/UIManager.h"
#include "table/GameController.h"
#include "table/WinnableDeals.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace engine;

namespace scenes {

namespace {

using namespace kit;

// This screen's captions are 44 px unless a button says otherwise.
constexpr kit::ButtonMaker<44> MakeButton;

// Above the table's world layers and below the reward fly, which flies over every panel.
constexpr int kPanelSortingOrder = 100;

// The first name found wins, so the list is in order of preference. It serves objects that may go
// by two spellings, such as btn_undo and btn_Undo; null means that none of the names is in the
// scene.
GameObject* FindAny(Transform& root, std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names) {
        if (GameObject* found = FindBelow(root, name))
            return found;
    }
    return nullptr;
}

// A panel filling the screen, hidden until the switchboard shows it; dimmed ones block the table.
GameObject& FullPanel(std::string name, Transform& parent, bool dim)
{
    // The panel is switched off before the caller gives it children and components, so a
    // half-built dialog does not show. The dim layer is a picture on the panel itself and so lies
    // behind everything added to it later.
    GameObject& panel = kit::Fill(std::move(name), parent);
    if (dim)
        kit::Picture(panel, "", kDim);
    panel.SetActive(false);
    return panel;
}

// A switch: a box whose tick shows while it is on, with its caption beside it.
GameObject& MakeSwitch(
    std::string name, Transform& parent, Vec2 centre, std::string caption, std::function<void()> onClick)
{
    Button& button = MakeButton(std::move(name), parent, centre, { 400, 90 }, "", "", std::move(onClick));
    // Fully transparent, but the image stays on the button, so the whole 400 by 90 area takes the
    // press and not just the small box.
    button.gameObject().GetComponent<Image>()->color = { 1, 1, 1, 0 };
    GameObject& box = kit::Rect("Box", button.transform(), { -150, 0 }, { 70, 70 });
    Decoration(box, "Solitaire/Sprites/CheckBox");
    Text& label = kit::Label(
        kit::Rect("Text", button.transform(), { 60, 0 }, { 300, 90 }), std::move(caption), 44, kInk);
    label.alignment = TextAnchor::MiddleLeft;
    // The tick is meant to stick out of its box: 76 px wide and shifted by 4, it reaches 42 px to
    // the right of the centre, while the 70 px box ends at 35.
    GameObject& mark = kit::Rect("Checkmark", box.transform(), { 4, 6 }, { 76, 76 });
    Decoration(mark, "Solitaire/Sprites/IconTick");
    // The caller gets the tick, not the button, because the tick is what the settings show and
    // hide. The button is still within reach as the parent of the tick's parent, and BuildSettings
    // relies on that nesting.
    return mark;
}

// The launch panel is made without the dim layer, so the table picture is its background and hides
// what lies below. The progress bar and the two texts go into the component's fields, and text_Des
// starts empty.
void BuildLaunch(GameObject& panel)
{
    Transform& root = panel.transform();
    Decoration(panel, "Solitaire/Sprites/Table1");
    // Set by hand so that the background takes the presses that would otherwise reach the controls
    // under it while the game loads.
    panel.GetComponent<Image>()->raycastTarget = true;
    kit::Title(kit::Rect("Title", root, kit::kGameTitleCentre, { 1000, 180 }), "Lucky Klondike", 130, kGold);
    auto* launch = panel.AddComponent<LaunchPanel>();
    launch->slider_loading = &kit::Bar("slider_loading", root, { 0, -420 }, { 800, 44 }, kGold);
    launch->text_loading
        = &kit::Label(kit::Rect("text_loading", root, { 0, -500 }, { 900, 80 }), "Loading...0%", 48);
    launch->text_Des
        = &kit::Label(kit::Rect("text_Des", root, { 0, -640 }, { 960, 160 }), "", 32, { 1, 1, 1, 0.8f });
}

void BuildPrivacy(GameObject& panel)
{
    Transform& frame = Dialog(panel.transform(), { 920, 1100 }, "Privacy Policy").transform();
    kit::Label(kit::Rect("Content", frame, { 0, 80 }, { 780, 640 }),
        "Welcome to Lucky Klondike!\n\nWe keep your progress and rewards on this device. Adverts are "
        "provided by "
        "our ad partners, who may use your device's advertising identifier to show you relevant "
        "offers.\n\nBy "
        "playing you agree to our Terms of Service and Privacy Policy.",
        38, kInk);
    // Playing is the agreement, as the notice says; a tick box that PLAY ignored would only look like
    // consent.
    auto* privacy = panel.AddComponent<PrivacyPanel>();
    // The button is both wired to OnPlayBtn and kept in playBtn, so the panel can reach the
    // control as well as answer it.
    privacy->playBtn = &MakeButton("playBtn", frame, { 0, -450 }, { 420, 130 },
        "Solitaire/Sprites/ButtonGreen", "PLAY", Call(privacy, &PrivacyPanel::OnPlayBtn), 56);
}

constexpr std::string_view kTermsText
    = "Lucky Klondike is a free solitaire game.\n\nRewards shown in the game are virtual and have no cash "
      "value unless a promotion says otherwise. Google is not a sponsor of any contest in the game.\n\nThe "
      "game is offered as it is; we may change or end promotions at any time.\n\nContact us from the "
      "settings panel with any question.";
constexpr std::string_view kPrivacyText
    = "The game keeps your balances, settings and best results on this device.\n\nIt sends anonymous game "
      "start and level statistics to our servers, and our ad partners may use your advertising identifier "
      "to show you relevant offers. You can reset the identifier in your device settings.\n\nContact us "
      "from the settings panel with any question.";

// Both texts are laid on the same 860 by 1200 rectangle, so just one of them may be active at a
// time. The panel starts out with the privacy policy showing, which agrees with the dialog's
// heading; ShowTextOf changes the heading and both texts together.
void BuildPrivacyFull(GameObject& panel)
{
    Transform& frame = Dialog(panel.transform(), { 980, 1600 }, "Privacy Policy").transform();
    GameObject& terms = kit::Rect("TermsText", frame, { 0, 40 }, { 860, 1200 });
    kit::Label(terms, std::string(kTermsText), 38, kInk);
    terms.SetActive(false);
    kit::Label(
        kit::Rect("PrivacyText", frame, { 0, 40 }, { 860, 1200 }), std::string(kPrivacyText), 38, kInk);
    auto* full = panel.AddComponent<PrivacyFullPanel>();
    MakeButton("OnCloseBtn", frame, { 0, -700 }, { 380, 120 }, "Solitaire/Sprites/ButtonBlue", "CLOSE",
        Call(full, &PrivacyFullPanel::OnCloseBtn));
}

// The full text panel shows the terms or the privacy policy, whichever button of the settings opened it.
void ShowTextOf(const Ref<GameObject>& panel, bool terms)
{
    // The reference is empty once the panel has been destroyed, and the press then changes
    // nothing. The texts are found by the names that BuildPrivacyFull gave them, so a rename there
    // has to be repeated here.
    GameObject* full = panel.get();
    if (!full)
        return;
    if (GameObject* title = FindBelow(full->transform(), "Title"))
        title->GetComponent<Text>()->SetText(terms ? "Terms of Service" : "Privacy Policy");
    if (GameObject* text = FindBelow(full->transform(), "TermsText"))
        text->SetActive(terms);
    if (GameObject* text = FindBelow(full->transform(), "PrivacyText"))
        text->SetActive(!terms);
}

// Adds a second listener to the two text buttons of the settings, next to the SettingPanel handler
// they were made with, so a press also chooses the text. It needs both panels finished, which is
// why BuildPanels calls it after BuildPrivacyFull. A button that is not found is skipped.
void WireTextButtons(GameObject& settings, GameObject& privacyFull)
{
    Ref<GameObject> panel(&privacyFull);
    for (auto [name, terms] : { std::pair { "OnTermsBtn", true }, std::pair { "OnPrivacyBtn", false } }) {
        GameObject* object = FindBelow(settings.transform(), name);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        // The listener holds a Ref and not a plain reference, because the settings button could
        // outlive the text panel. The flag is copied under its own name since not every compiler
        // lets a lambda capture a structured binding directly.
        if (button)
            button->onClick.AddListener([panel, terms = terms] { ShowTextOf(panel, terms); });
    }
}

// Builds three pages in one place with a dot for each, and leaves it to GuidePanel to turn them. A
// page and its dot are added in the same turn of the loop, so one index fits both imageList and
// toggleList. The loop's count of three has to match the texts in kPages.
void BuildGuide(GameObject& panel)
{
    Transform& frame = Dialog(panel.transform(), { 940, 1240 }, "How to play").transform();
    auto* guide = panel.AddComponent<GuidePanel>();
    guide->FlyIconHook = PopFlyReward::FlyIconOrCredit;
    static constexpr std::string_view kPages[] = {
        "Build the four foundations up by suit, from Ace to King.\n\nTap or drag a card to move it.",
        "Stack the columns down in alternating colours.\n\nOnly a King may fill an empty column.",
        "Find the special card to win gold and cash.\n\nCollect your welcome gift of 50 cash now!",
    };
    auto* group = kit::Rect("Toggles", frame, { 0, -380 }, { 300, 60 }).AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        GameObject& page = kit::Rect("Page" + std::to_string(i + 1), frame, { 0, 60 }, { 800, 720 });
        guide->imageList.push_back(&Decoration(page, "Solitaire/Sprites/PanelPlain", { 1, 1, 1, 0.9f }));
        guide->imageList.back()->type = Image::Type::Sliced;
        kit::Label(kit::Fill("Text", page.transform()), std::string(kPages[i]), 44, kInk);

        // The dots stand 80 px apart around the middle: for i of 0, 1 and 2 they land at -80, 0
        // and 80.
        GameObject& dot = kit::Rect("Toggle" + std::to_string(i + 1), group->transform(),
            { static_cast<float>(i - 1) * 80, 0 }, { 50, 50 });
        Image& back = kit::Picture(dot, "", { 0.6f, 0.6f, 0.6f, 1 });
        Image& on = Decoration(kit::Rect("Checkmark", dot.transform(), { 0, 0 }, { 36, 36 }), "", kGold);
        auto* toggle = dot.AddComponent<Toggle>();
        toggle->targetGraphic = &back;
        toggle->graphic = &on;
        // The dots only show which page is open. They take no presses, so the arrows remain the
        // way to turn a page.
        toggle->SetInteractable(false);
        // The group keeps no more than one dot lit, so lighting the dot of the new page puts out
        // the old one.
        toggle->SetGroup(group);
        guide->toggleList.push_back(toggle);
    }
    guide->leftBtn = &MakeButton("leftBtn", frame, { -330, -380 }, { 150, 110 },
        "Solitaire/Sprites/ButtonBlue", "<", Call(guide, &GuidePanel::f_OnLeftBtn), 60)
                          .gameObject();
    guide->rightBtn = &MakeButton("rightBtn", frame, { 330, -380 }, { 150, 110 },
        "Solitaire/Sprites/ButtonBlue", ">", Call(guide, &GuidePanel::f_OnRightBtn), 60)
                           .gameObject();
    // The amount is plain text here and on the third page. Neither is read from the reward that
    // f_OnCloseBtn gives, so a change of the gift has to be made in these words too.
    MakeButton("f_OnCloseBtn", frame, { 0, -520 }, { 440, 120 }, "Solitaire/Sprites/ButtonGreen",
        "COLLECT 50", Call(guide, &GuidePanel::f_OnCloseBtn));
}

// Builds one notice for both plain messages and questions. The three buttons are kept as objects,
// not as Button components, so that each can be shown or hidden as a whole. OK and Cancel are 300
// px wide at 180 and -180, which leaves 60 px between them.
void BuildTip(GameObject& panel)
{
    GameObject& frame = kit::Rect("Frame", panel.transform(), { 0, 0 }, { 860, 420 });
    Image& back = kit::Picture(frame, "Solitaire/Sprites/Panel");
    back.type = Image::Type::Sliced;
    auto* tip = panel.AddComponent<TipPanel2>();
    tip->text2 = &kit::Label(kit::Rect("text2", frame.transform(), { 0, 60 }, { 760, 200 }), "", 46, kInk);
    tip->okBtn = &MakeButton("okBtn", frame.transform(), { 180, -120 }, { 300, 110 },
        "Solitaire/Sprites/ButtonGreen", "OK", Call(tip, &TipPanel2::OnOKBtn))
                      .gameObject();
    tip->noBtn = &MakeButton("noBtn", frame.transform(), { -180, -120 }, { 300, 110 },
        "Solitaire/Sprites/ButtonRed", "Cancel", Call(tip, &TipPanel2::OnNoBtn))
                      .gameObject();
    tip->closeBtn = &MakeButton("OnCloseBtn", frame.transform(), { 380, 160 }, { 90, 90 },
        "Solitaire/Sprites/IconClose", "", Call(tip, &TipPanel2::OnCloseBtn))
                         .gameObject();
    // The close cross starts hidden, unlike OK and Cancel.
    tip->closeBtn->SetActive(false);
}

void BuildRateUs(GameObject& panel)
{
    Transform& frame = Dialog(panel.transform(), { 900, 640 }, "Enjoying the game?").transform();
    auto* rate = panel.AddComponent<RateUsPanel>();
    kit::Label(kit::Rect("Content", frame, { 0, 90 }, { 780, 120 }), "Rate us five stars!", 46, kInk);
    // The first four stars share the four-star answer; only the fifth sends the player to the store.
    for (int i = 0; i < 5; ++i) {
        // The names come out as Star1, Star2, Star3, On4StatsBtn and On5StatsBtn. With a step of
        // 150 the stars stand at -300, -150, 0, 150 and 300, and at 130 px wide they keep 20 px
        // between them.
        std::string name = i < 3 ? "Star" + std::to_string(i + 1) : (i == 3 ? "On4StatsBtn" : "On5StatsBtn");
        auto handler = i < 4 ? Call(rate, &RateUsPanel::On4StatsBtn) : Call(rate, &RateUsPanel::On5StatsBtn);
        MakeButton(std::move(name), frame, { static_cast<float>(i - 2) * 150, -60 }, { 130, 130 },
            "Solitaire/Sprites/IconStar", "", std::move(handler));
    }
    MakeButton("OnCloseBtn", frame, { 390, 250 }, { 90, 90 }, "Solitaire/Sprites/IconClose", "",
        Call(rate, &RateUsPanel::OnCloseBtn));
}

// Builds the settings dialog, hidden, and starts the search for winnable deals on the way. The
// button names matter outside this function: WireTextButtons and HideControlsWithoutPanels look
// them up again.
GameObject& BuildSettings(Transform& parent)
{
    GameObject& panel = FullPanel("SettingPanel", parent, true);
    Transform& frame = Dialog(panel.transform(), { 900, 1840 }, "Settings").transform();
    auto* settings = panel.AddComponent<SettingPanel>();
    struct Entry {
        const char* name;
        const char* caption;
        void (SettingPanel::*handler)();
        const char* sprite;
    };
    // The order of the rows decides the layout. The loop tells the large buttons from the small
    // ones by an index below 4, so a new entry among the first four would push one of them into
    // the text buttons' style.
    static constexpr Entry kEntries[] = {
        { "OnRestartThisDeal", "RESTART", &SettingPanel::OnRestartThisDeal, "Solitaire/Sprites/ButtonBlue" },
        { "OnNewDeal", "NEW DEAL", &SettingPanel::OnNewDeal, "Solitaire/Sprites/ButtonGreen" },
        { "OnStoreBtn", "STORE", &SettingPanel::OnStoreBtn, "Solitaire/Sprites/ButtonYellow" },
        { "OnThemeBtn", "THEMES", &SettingPanel::OnThemeBtn, "Solitaire/Sprites/ButtonYellow" },
        { "OnContactusBtn", "CONTACT US", &SettingPanel::OnContactusBtn, "Solitaire/Sprites/ButtonGray" },
        { "OnTermsBtn", "TERMS", &SettingPanel::OnTermsBtn, "Solitaire/Sprites/ButtonGray" },
        { "OnPrivacyBtn", "PRIVACY", &SettingPanel::OnPrivacyBtn, "Solitaire/Sprites/ButtonGray" },
    };
    // Without a feedback address there is no mail to write, so CONTACT US is not offered.
    bool contact = !GameSettings::FeedbackAddress().empty();
    float y = 430;
    for (size_t i = 0; i < std::size(kEntries); ++i) {
        const Entry& entry = kEntries[i];
        if (!contact && entry.handler == &SettingPanel::OnContactusBtn)
            continue;
        // Two columns: the deal and shop buttons in pairs, the text buttons centred in a row below.
        float column = static_cast<float>(i) - (contact ? 5.0f : 5.5f);
        // The first four come out at (-200, 430), (200, 430), (-200, 280) and (200, 280). For the
        // text buttons the column is counted from the middle one: with three of them x is -270, 0
        // and 270, and with two it is -135 and 135.
        float x = i < 4 ? (i % 2 == 0 ? -200.0f : 200.0f) : column * 270;
        if (i == 2)
            y = 280;
        if (i == 4)
            y = -230;
        // The large buttons are 360 px wide with 44 px captions. The text buttons are 260 px wide
        // with 32 px captions, which leaves 10 px between neighbours 270 px apart.
        MakeButton(entry.name, frame, { x, y }, { i < 4 ? 360.0f : 260.0f, 120 }, entry.sprite, entry.caption,
            Call(settings, entry.handler), i < 4 ? 44 : 32);
    }
    settings->musicOnMark
        = &MakeSwitch("OnMusicBtn", frame, { 0, 110 }, "Music", Call(settings, &SettingPanel::OnMusicBtn));
    settings->soundOnMark
        = &MakeSwitch("OnSoundBtn", frame, { 0, -40 }, "Sound", Call(settings, &SettingPanel::OnSoundBtn));
    // This switch stands 100 px left of the others to make room for its long caption.
    settings->winnableDealsOnMark = &MakeSwitch("OnWinnableDealsBtn", frame, { -100, -370 },
        "Winnable deals only", Call(settings, &SettingPanel::OnWinnableDealsBtn));
    // Its caption is longer than the others', so it runs on to the right on one line.
    for (Transform* part : settings->winnableDealsOnMark->transform().Parent()->Parent()->Children())
        if (part->gameObject().Name() == "Text") {
            // The caption grows to the right only. Before, it was 300 px wide around 60 and began
            // at -90; now it is 480 px wide around 150 and still begins at -90, so the gap to the
            // box stays the same.
            RectTransform::Of(part->gameObject()).SetSizeDelta({ 480, 90 });
            RectTransform::Of(part->gameObject()).SetAnchoredPosition({ 150, 0 });
        }
    // The search starts with the scene, so a proved deal is ready by the first deal of the run.
    WinnableDeals& deals = WinnableDeals::Of(Engine::Current());
    // Prepare is called each time the settings are built, on the one WinnableDeals object that
    // belongs to the running engine.
    deals.Prepare();
    // The deals outlive this scene, so the notice finds the switchboard of whichever scene deals.
    deals.onOrdinaryDeal = [] {
        if (UIManager* board = UIManager::Instance.get())
            board->OpenTipPanel(std::string(WinnableDeals::kOrdinaryDealText), true);
    };
    // The player's statistics and the keyboard's keys, between the text buttons and the close button.
    MakeButton("OnStatisticsBtn", frame, { 0, -500 }, { 420, 110 }, "Solitaire/Sprites/ButtonBlue",
        "STATISTICS", Call(settings, &SettingPanel::OnStatisticsBtn), 40);
    kit::Title(kit::Rect("KeysTitle", frame, { 0, -600 }, { 780, 50 }), "Keys", 36, kInk);
    // Nothing is bound here, the lines only tell the player about the keys. When a key changes,
    // this text has to be changed by hand.
    kit::Label(kit::Rect("KeysText", frame, { 0, -675 }, { 820, 100 }),
        "Ctrl+Z undo   H hint   Space/Enter draw   A finish\n"
        "N new deal   R restart   Esc close or settings\n"
        "Tab/arrows pick a card   Enter plays it",
        28, kInk);
    MakeButton("OnCloseBtn", frame, { 0, -800 }, { 380, 120 }, "Solitaire/Sprites/ButtonRed", "CLOSE",
        Call(settings, &SettingPanel::OnCloseBtn));
    return panel;
}

// A balance: its icon and label on a button.
Text& Balance(MenuPanel* menu, Transform& bar, std::string button, std::string icon, std::string label,
    std::string_view sprite, float x, void (MenuPanel::*handler)())
{
    // The icon covers -121 to -49 and the label -50 to 120 of a button that ends at 125 on either
    // side, so a larger icon or a wider label would overlap or stick out. The number is 0 until
    // the menu writes the real balance through the returned label.
    Button& balance = MakeButton(std::move(button), bar, { x, 60 }, { 250, 90 },
        "Solitaire/Sprites/PanelPlain", "", Call(menu, handler));
    balance.gameObject().GetComponent<Image>()->color = { 0, 0, 0, 0.35f };
    Decoration(kit::Rect(std::move(icon), balance.transform(), { -85, 0 }, { 72, 72 }), sprite);
    return kit::Label(kit::Rect(std::move(label), balance.transform(), { 35, 0 }, { 170, 80 }), "0", 40);
}

// Builds the top bar and the small marks over the table's buttons, and fills the fields of
// MenuPanel with them. The settings are needed for the gear button. The finish button may be null,
// and then the video mark gets a place of its own.
void BuildMenu(GameObject& panel, GameObject& settings, GameObject* finishButton)
{
    auto* menu = panel.AddComponent<MenuPanel>();
    const kit::Insets insets = kit::SafeArea();
    constexpr Color kBarColor { 0.05f, 0.2f, 0.1f, 0.85f };
    // The bar hangs from the screen's top edge: 820 plus half of its 280 px is 960. With an inset
    // of 100 its centre drops to 720 and its top to 860, and the extra strip, centred 190 above
    // the bar's centre and 100 px tall, covers 860 to 960.
    GameObject& barObject = kit::Rect("TopBar", panel.transform(), { 0, 820 - insets.top }, { 1080, 280 });
    Decoration(barObject, "", kBarColor);
    // Under a notch the bar's colour goes on up to the screen's edge, with nothing to press there.
    if (insets.top > 0)
        Decoration(
            kit::Rect("TopInset", barObject.transform(), { 0, 140 + insets.top / 2 }, { 1080, insets.top }),
            "", kBarColor);
    Transform& bar = barObject.transform();

    // The four balances are 250 px wide and 270 px apart, so 20 px stay free between them.
    // DecoratePanels finds the labels by these names under TopBar, and HideControlsWithoutPanels
    // finds the coin button by its own.
    menu->coinText = &Balance(menu, bar, "OpenPlatformListPanelBtn", "CoinIcon", "coinText",
        "Solitaire/Sprites/IconPlatformCoin", -405, &MenuPanel::OpenPlatformListPanelBtn);
    menu->goldText = &Balance(menu, bar, "OnGoldBtn", "GoldIcon", "goldText", "Solitaire/Sprites/IconGold",
        -135, &MenuPanel::OnGoldBtn);
    menu->cashText = &Balance(menu, bar, "OnCashBtn", "CashIcon", "cashText", "Solitaire/Sprites/IconCash",
        135, &MenuPanel::OnCashBtn);
    menu->amazonTimesText = &Balance(menu, bar, "OnAmazonBtn", "AmazonTokenIcon", "amazonTimesText",
        "Solitaire/Sprites/IconAmazon", 405, &MenuPanel::OnAmazonBtn);

    // The key slots together are one counter button that opens the key boxes.
    Button& keysCounter = MakeButton("OnKeysBtn", bar, { -405, -60 }, { 230, 84 },
        "Solitaire/Sprites/PanelPlain", "", Call(menu, &MenuPanel::OnKeysBtn));
    keysCounter.gameObject().GetComponent<Image>()->color = { 0, 0, 0, 0.25f };
    for (int i = 0; i < 3; ++i) {
        // The slots stand at -480, -405 and -330, all within the counter button behind them, which
        // reaches from -520 to -290.
        Button& key = MakeButton("KeyIcon" + std::to_string(i + 1), bar,
            { -480.0f + static_cast<float>(i) * 75, -60 }, { 64, 64 }, "Solitaire/Sprites/IconKey", "",
            Call(menu, &MenuPanel::OnKeysBtn));
        // A collected key is a slot that no longer takes presses; it shows in full colour.
        key.colors.disabledColor = { 1, 1, 1, 1 };
        key.colors.normalColor = { 0.3f, 0.3f, 0.3f, 0.6f };
        // Presses pass through the key to the counter behind it. The counter has the same handler
        // and stays pressable when a key has been switched off as collected.
        key.gameObject().GetComponent<Image>()->raycastTarget = false;
        menu->keyList.push_back(&key);
    }
    menu->slider = &kit::Bar("slider", bar, { -95, -60 }, { 330, 30 }, { 0.3f, 0.85f, 0.35f, 1 });
    MakeButton("OnGiveawaysPanel", bar, { 120, -60 }, { 90, 90 }, "Solitaire/Sprites/IconGift", "",
        Call(menu, &MenuPanel::OnGiveawaysPanel));
    MakeButton("OnOpenEverydayTask", bar, { 220, -60 }, { 90, 90 }, "Solitaire/Sprites/IconDailyTask", "",
        Call(menu, &MenuPanel::OnOpenEverydayTask));
    MakeButton("OpenShopGoodsPanelBtn", bar, { 320, -60 }, { 90, 90 }, "Solitaire/Sprites/IconShop", "",
        Call(menu, &MenuPanel::OpenShopGoodsPanelBtn));
    MakeButton("OpenPlatformTurntablePanelBtn", bar, { 420, -60 }, { 90, 90 },
        "Solitaire/Sprites/IconTurntable", "", Call(menu, &MenuPanel::OpenPlatformTurntablePanelBtn));
    // The way to the settings until the table brings a settings button of its own.
    Ref<GameObject> settingsRef(&settings);
    // The dialog is opened directly, without going through the switchboard. The Ref makes a press
    // harmless once the settings object is gone.
    MakeButton(
        "btn_Setting", bar, { 505, -60 }, { 70, 70 }, "Solitaire/Sprites/IconSettings", "", [settingsRef] {
            if (GameObject* s = settingsRef.get())
                s->SetActive(true);
        });

    // The counters sit on the top-right corners of the table's undo, hint and automatic-finish
    // buttons (150 px wide, 790 px below the centre at x -300, 0 and 300).
    Transform& bottom
        = kit::Rect("BottomBadges", panel.transform(), { 0, -860 + insets.bottom }, { 1080, 160 })
              .transform();
    // With no bottom inset a mark lies at -860 + 125 = -735, which is 55 above the buttons' centre
    // at -790. To the side kCorner does the same: the undo mark stands at -245, over the corner of
    // a button that ends at -225.
    auto badge = [&](std::string name, float x, std::string_view sprite) -> GameObject& {
        GameObject& object = kit::Rect(std::move(name), bottom, { x, 125 }, { 56, 56 });
        Decoration(object, sprite);
        return object;
    };
    constexpr float kCorner = 55;
    // The count and the video mark of a button share one spot, for the hint here and for the undo
    // below. They are alternatives, and showing both would draw one over the other.
    menu->hotHint = &badge("hotHint", kCorner, "Solitaire/Sprites/ButtonRed");
    menu->pointHintTimesText
        = &kit::Label(kit::Fill("pointHintTimesText", menu->hotHint->transform()), "3", 34);
    menu->adHint = &badge("adHint", kCorner, "Solitaire/Sprites/IconVideo");
    menu->hotUndo = &badge("hotUndo", -300 + kCorner, "Solitaire/Sprites/ButtonRed");
    menu->undoTimesText = &kit::Label(kit::Fill("undoTimesText", menu->hotUndo->transform()), "3", 34);
    menu->adUndo = &badge("adUndo", -300 + kCorner, "Solitaire/Sprites/IconVideo");
    // An empty object without picture or button; it only gives the menu something to switch on and
    // off.
    menu->autoComplete = &kit::Rect("autoComplete", bottom, { 300, 0 }, { 10, 10 });
    // The video mark rides on the automatic-finish button, so it shows only while the button does.
    if (finishButton) {
        // As a child of the button the mark is placed from the button's centre, so it needs just
        // the corner offset. The other branch has to add the button's 300 itself.
        menu->autoCompleteAD
            = &kit::Rect("autoCompleteAD", finishButton->transform(), { kCorner, 55 }, { 56, 56 });
        Decoration(*menu->autoCompleteAD, "Solitaire/Sprites/IconVideo");
    } else {
        menu->autoCompleteAD = &badge("autoCompleteAD", 300 + kCorner, "Solitaire/Sprites/IconVideo");
    }
    menu->autoCompleteAD->SetActive(false);
}

GameObject& TablePart(Transform& sceneRoot, Transform& fallbackParent, std::string field,
    std::initializer_list<std::string_view> names)
{
    if (GameObject* found = FindAny(sceneRoot, names))
        return *found;
    GameObject& placeholder = kit::Fill(std::move(field), fallbackParent);
    placeholder.AddComponent<PanelPlaceholder>();
    return placeholder;
}

// A feature's own builder may have made its panel already; otherwise an empty, hidden panel stands in.
GameObject& PanelOrStandIn(Transform& sceneRoot, Transform& canvas, std::string field)
{
    // A panel that exists already is returned untouched, whoever made it. The PanelPlaceholder
    // component is what marks a substitute, and IsStandIn reads it later to tell whether the
    // feature was built.
    if (GameObject* found = FindBelow(sceneRoot, field))
        return *found;
    GameObject& panel = FullPanel(std::move(field), canvas, false);
    panel.AddComponent<PanelPlaceholder>();
    return panel;
}

// Builds the countdown shown before an advert, unless a panel of that name is in the scene
// already. The component gets the ring and the number inside it, while the caption is fixed text.
GameObject& BuildWaitInterstitial(Transform& sceneRoot, Transform& canvas)
{
    if (GameObject* found = FindBelow(sceneRoot, "WaitInterstitialPanel"))
        return *found;
    GameObject& panel = FullPanel("WaitInterstitialPanel", canvas, true);
    auto* wait = panel.AddComponent<WaitInterstitialPanel>();
    GameObject& ring = kit::Rect("image", panel.transform(), { 0, 0 }, { 300, 300 });
    wait->image = &Decoration(ring, "Solitaire/Sprites/ButtonRound", kGold);
    // Filled with a full-circle method, the ring can be drawn as a shrinking or growing sector
    // while the seconds run.
    wait->image->type = Image::Type::Filled;
    wait->image->fillMethod = Image::FillMethod::Radial360;
    wait->text = &kit::Label(kit::Fill("text", ring.transform()), "3", 120);
    kit::Label(
        kit::Rect("Caption", panel.transform(), { 0, -260 }, { 900, 100 }), "An advert is coming...", 48);
    return panel;
}

// Joins the advert service and the board in both directions. MaxAds gets functions that open and
// close the board's panels, and the board gets hooks that start MaxAds, pass on pauses and run the
// countdown. The board's WaitInterstitialPanel field has to be set before this call.
void WireAdFront(UIManager& board)
{
    // These functions capture nothing and look up UIManager::Instance at every call. They
    // therefore reach the board of the current scene, and do nothing while there is none.
    MaxAds::Instance().SetSwitchboard({
        .openADLoadingPanel =
            [] {
                if (UIManager::Instance)
                    UIManager::Instance->OpenADLoadingPanel();
            },
        .closeADLoadingPanel =
            [] {
                if (UIManager::Instance)
                    UIManager::Instance->CloseADLoadingPanel();
            },
        .openTipPanel =
            [](const std::string& content, bool isAutoClose) {
                if (UIManager::Instance)
                    UIManager::Instance->OpenTipPanel(content, isAutoClose);
            },
    });
    board.InitAdFrontHook = [] { MaxAds::Instance().Init(); };
    board.AdPauseHook = [](bool paused) { MaxAds::Instance().OnApplicationPause(paused); };
    GameObject* countdownObject = board.WaitInterstitialPanel.get();
    engine::Ref<WaitInterstitialPanel> countdown(
        countdownObject ? countdownObject->GetComponent<WaitInterstitialPanel>() : nullptr);
    MaxAds::Instance().SetCountdownPanel(countdown.get());
    // The hook shares the weak reference. When the countdown panel is gone or was never there, the
    // hook returns at once and cb is not run.
    board.WaitInterstitialCountdownHook = [countdown](std::function<void()> cb) {
        if (WaitInterstitialPanel* panel = countdown.get())
            panel->UpdateCountdown(std::move(cb));
    };
}

bool IsStandIn(Transform& sceneRoot, std::string_view panel)
{
    GameObject* object = FindBelow(sceneRoot, panel);
    auto* placeholder = object ? object->GetComponent<PanelPlaceholder>() : nullptr;
    return !object || (placeholder && placeholder->Enabled());
}

} // namespace

void HideControlsWithoutPanels(Transform& sceneRoot)
{
    enum class Missing { Hide, ReadOnly };
    struct Control {
        std::string_view button;
        std::string_view panel;
        Missing missing;
    };
    static constexpr Control kControls[] = {
        { "OnOpenEverydayTask", "EverydayTaskPanel", Missing::Hide },
        { "OpenShopGoodsPanelBtn", "ShopGoodsPanel", Missing::Hide },
        { "OpenPlatformTurntablePanelBtn", "TurntableBox", Missing::Hide },
        { "OnStoreBtn", "ShopGoodsPanel", Missing::Hide },
        { "OnThemeBtn", "ShopCardPanel", Missing::Hide },
        { "OpenPlatformListPanelBtn", "OfferwallListPanel", Missing::ReadOnly },
    };
    for (const Control& control : kControls) {
        GameObject* object = FindBelow(sceneRoot, control.button);
        auto* button = object ? object->GetComponent<Button>() : nullptr;
        if (!button || !IsStandIn(sceneRoot, control.panel))
            continue;
        if (control.missing == Missing::Hide) {
            object->SetActive(false);
        } else {
            // The coin balance still has a number to show. Giving the disabled state the normal
            // colour keeps it from turning grey when it stops taking presses.
            button->colors.disabledColor = button->colors.normalColor;
            button->SetInteractable(false);
        }
    }
    // Without the shop row the settings close ranks, so the dialog shows no hole where it was.
    GameObject* store = FindBelow(sceneRoot, "OnStoreBtn");
    GameObject* theme = FindBelow(sceneRoot, "OnThemeBtn");
    // Asks for each button's own switch, not whether it is visible: the settings dialog is usually
    // closed at this point, so neither button would be visible in any case.
    if (store && theme && !store->ActiveSelf() && !theme->ActiveSelf()) {
        struct Move {
            std::string_view name;
            float y;
        };
        // With the row at 280 gone, the deal buttons come down from 430 to 300 and the music
        // switch goes up from 110 to 120. The sound switch keeps its -40.
        static constexpr Move kMoves[] = { { "OnRestartThisDeal", 300 }, { "OnNewDeal", 300 },
            { "OnMusicBtn", 120 }, { "OnSoundBtn", -40 } };
        for (const Move& move : kMoves) {
            // The search starts at the parent of the store button, so it finds the controls of the
            // same dialog and not others of that name elsewhere in the scene.
            if (GameObject* object
                = FindBelow(store->transform().Parent()->gameObject().transform(), move.name)) {
                auto& rect = RectTransform::Of(*object);
                // Only the height changes; the deal buttons keep their left and right columns.
                rect.SetAnchoredPosition({ rect.AnchoredPosition().x, move.y });
            }
        }
    }
    // The leaderboard is a screen of the social service; without one the button would do nothing.
    GameObject* buttons = FindBelow(sceneRoot, "GameController");
    auto* gameController = buttons ? buttons->GetComponent<GameController>() : nullptr;
    // The hook has to be set before this function runs, or the button is hidden although the
    // service is there. A scene without a GameController component is left alone.
    if (gameController && !gameController->ShowLeaderboardHook) {
        if (GameObject* leaderboard = FindBelow(sceneRoot, "f_ShowLeaderboard"))
            leaderboard->SetActive(false);
    }
}

// The order of the calls is the order of drawing, since later children of the canvas lie over
// earlier ones. The table's parts have to exist already if they are to be used; whatever is not
// found gets a substitute. The returned board belongs to an object under sceneRoot.
UIManager& BuildPanels(Transform& sceneRoot)
{
    Canvas& canvas = kit::OverlayCanvas("UICanvas", &sceneRoot, kPanelSortingOrder);
    Transform& ui = canvas.transform();
    // The menu bar and the table's parts are drawn first, every dialog over them.
    GameObject& gamePanel = TablePart(sceneRoot, ui, "gamePanel", { "gamePanel", "GamePanel" });
    GameObject& cardController
        = TablePart(sceneRoot, ui, "cardController", { "CardController", "cardController" });
    GameObject& gameController
        = TablePart(sceneRoot, ui, "gameController", { "GameController", "gameController" });

    // An existing settings dialog is taken over as it is. It comes before the menu because the
    // menu's gear button needs it, although it has to be drawn after.
    GameObject& settings
        = FindBelow(sceneRoot, "SettingPanel") ? *FindBelow(sceneRoot, "SettingPanel") : BuildSettings(ui);
    GameObject& menu = FullPanel("menuPanel", ui, false);
    // The finish button is looked up now, so the table must have made it by this point for the
    // video mark to become its child.
    BuildMenu(menu, settings, FindBelow(sceneRoot, "btn_AutoComplete"));
    // The settings dialog lies over the menu bar.
    settings.transform().SetAsLastSibling();

    // The audio root comes first so that it is active when the switchboard starts the music.
    GameObject* audioRoot = GameObject::Create("audioRoot", &sceneRoot);
    auto* board = GameObject::Create("UIManager", &sceneRoot)->AddComponent<UIManager>();
    board->audioRoot = audioRoot;
    board->gamePanel = &gamePanel;
    board->cardController = &cardController;
    board->gameController = &gameController;
    board->menuPanel = &menu;

    // Panels made here are added to the canvas in this order. One that was found keeps its place
    // in the scene.
    board->VictoryPanel = &PanelOrStandIn(sceneRoot, ui, "VictoryPanel");
    board->RotateWheelPanel = &PanelOrStandIn(sceneRoot, ui, "RotateWheelPanel");
    board->MarqueePanel = &PanelOrStandIn(sceneRoot, ui, "MarqueePanel");
    board->ResultPanel = &PanelOrStandIn(sceneRoot, ui, "ResultPanel");
    board->TaskPanel = &PanelOrStandIn(sceneRoot, ui, "TaskPanel");
    board->CashOutPanel = &PanelOrStandIn(sceneRoot, ui, "CashOutPanel");
    board->RecordPanel = &PanelOrStandIn(sceneRoot, ui, "RecordPanel");
    board->BoxPanel = &PanelOrStandIn(sceneRoot, ui, "BoxPanel");
    board->PiecesPanel = &PanelOrStandIn(sceneRoot, ui, "PiecesPanel");
    board->BalluteButtonPanel = &PanelOrStandIn(sceneRoot, ui, "BalluteButtonPanel");
    board->BallutePanel = &PanelOrStandIn(sceneRoot, ui, "BallutePanel");
    board->GiveawaysPanel = &PanelOrStandIn(sceneRoot, ui, "GiveawaysPanel");
    board->GuideCashOutPanel = &PanelOrStandIn(sceneRoot, ui, "GuideCashOutPanel");
    board->StepRewardPanel = &PanelOrStandIn(sceneRoot, ui, "StepRewardPanel");
    board->EverydayTaskPanel = &PanelOrStandIn(sceneRoot, ui, "EverydayTaskPanel");
    board->ShopGoodsPanel = &PanelOrStandIn(sceneRoot, ui, "ShopGoodsPanel");
    board->ShopCardPanel = &PanelOrStandIn(sceneRoot, ui, "ShopCardPanel");
    board->ShopRewardPanel = &PanelOrStandIn(sceneRoot, ui, "ShopRewardPanel");
    board->ADRewardPanel = &PanelOrStandIn(sceneRoot, ui, "ADRewardPanel");
    board->OfferwallListPanel = &PanelOrStandIn(sceneRoot, ui, "OfferwallListPanel");
    board->OfferwallBoxPanel = &PanelOrStandIn(sceneRoot, ui, "OfferwallBoxPanel");
    board->TurntableBox = &PanelOrStandIn(sceneRoot, ui, "TurntableBox");

    // The dialogs from here on are filled by this code itself, so they are made without a search
    // for an earlier one, except for the two advert panels.
    GameObject& privacy = FullPanel("privacyPanel", ui, true);
    BuildPrivacy(privacy);
    board->privacyPanel = &privacy;
    GameObject& guide = FullPanel("guidePanel", ui, true);
    BuildGuide(guide);
    board->guidePanel = &guide;
    GameObject& rateUs = FullPanel("RateUsPanel", ui, true);
    BuildRateUs(rateUs);
    board->RateUsPanel = &rateUs;
    GameObject& privacyFull = FullPanel("PrivacyFullPanel", ui, true);
    BuildPrivacyFull(privacyFull);
    WireTextButtons(settings, privacyFull);
    board->PrivacyFullPanel = &privacyFull;
    board->WaitInterstitialPanel = &BuildWaitInterstitial(sceneRoot, ui);
    board->ADLoadingPanel = &PanelOrStandIn(sceneRoot, ui, "ADLoadingPanel");
    // The launch panel comes after the other dialogs, so it covers them during loading.
    GameObject& launch = FullPanel("launchPanel", ui, false);
    BuildLaunch(launch);
    board->launchPanel = &launch;
    // The notice is the last panel added to the canvas, so that a message can appear over any
    // dialog, the launch panel included.
    GameObject& tip = FullPanel("TipPanel", ui, false);
    BuildTip(tip);
    board->TipPanel = &tip;

    GameObject* layoutObject = GameObject::Create("ScaleSceneController", &sceneRoot);
    // It wakes first, so the slots take their places from the lowered rows when they wake.
    layoutObject->transform().SetAsFirstSibling();
    auto* layout = layoutObject->AddComponent<ScaleSceneController>();
    // A part that the table does not have gives null, and the layout's field stays empty. The
    // search covers the whole scene, so the names must be unique to the table.
    auto part = [&](std::initializer_list<std::string_view> names) -> Transform* {
        GameObject* found = FindAny(sceneRoot, names);
        return found ? &found->transform() : nullptr;
    };
    layout->Center = part({ "Center" });
    layout->Target = part({ "Target" });
    layout->Horizontal = part({ "Horizontal" });
    layout->Nextcard = part({ "Nextcard" });
    layout->btn_nextcard = part({ "btn_nextcard", "btn_NextCard" });
    layout->btn_hint = part({ "btn_hint", "btn_Hint" });
    layout->btn_newgame = part({ "btn_newgame", "btn_NewGame" });
    layout->btn_undo = part({ "btn_undo", "btn_Undo" });

    // Comes last because it reads the countdown panel from the board's field, which was set above.
    WireAdFront(*board);
    return *board;
}

} // namespace scenes
