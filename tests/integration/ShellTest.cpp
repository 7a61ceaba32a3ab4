/*
 * Drives the game's shell from a fresh install through loading, launch bar, notice and guide to
 * the table, and checks the menu, offers, dialogs, settings and sound on the way. SetUp starts a
 * plain session at 60 frames a second; a test that needs stored values or another frame rate calls
 * Start again, which replaces it. Input goes in as protocol commands, and results come back from
 * the state snapshot or straight from the live objects. In the snapshot's panels, null stands for
 * a panel that no longer exists and false for one that exists but is hidden, and the tests rely on
 * that difference.
 */
#include "GameSession.h"
#include "app/GameHost.h"
#include "data/DataManager.h"
#include "data/EventUtil.h"
#include "data/GameSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/EffectsBuilder.h"
#include "scenes/PanelsBuilder.h"
#include "scenes/Scenes.h"
#include "scenes/TableBuilder.h"
#include "shell/AudioManager.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

using nlohmann::json;

namespace {

// A percent-encoded text read back.
std::string Unescape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape needs two characters after the sign: in "a%20b" the digits "20" become a space
        // and the index moves on to "b". A sign too near the end, as in "5%", is copied as it is,
        // and text such as "%zz" makes std::stoi throw.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

// The headless game through the automation protocol, with the shell's panels in the game scene.
// Each test is a fresh install unless it says otherwise.
class Shell : public ::testing::Test {
protected:
    void SetUp() override { Start(60); }

    void TearDown() override { session.reset(); }

    void Start(int fps, const json& store = json::object())
    {
        // Ended first on purpose: make_unique builds the new game before the assignment would
        // destroy the old one, so both would be alive at once.
        session.reset();
        GameSession::Options options = GameSession::Fresh(7, true, ::testing::TempDir());
        options.fps = fps;
        session = std::make_unique<GameSession>(options);
        ASSERT_TRUE(session->Started());
        app::GameHost& host = session->Host();
        // Done once the host exists, since the texts come from its settings. The feedback mail and
        // the store page tests expect links built with these values.
        GameSettings::Set(host.Settings().Text("feedback/address"), host.Settings().Text("storePage/host"));
        // Integers are stored as numbers; every other value must be a JSON string, or the
        // conversion throws. They are written before Start returns, ahead of the waits in which
        // the game loads.
        for (const auto& [key, value] : store.items()) {
            if (value.is_number_integer())
                Do({ { "op", "set_store" }, { "key", key }, { "int", value.get<int>() } });
            else
                Do({ { "op", "set_store" }, { "key", key }, { "text", value.get<std::string>() } });
        }
    }

    json Do(const json& command) { return session->Do(command); }
    void Frames(int n) { Do({ { "op", "frames" }, { "n", n } }); }
    void Wait(double s) { Do({ { "op", "wait" }, { "s", s } }); }
    json Press(const std::string& button) { return Do({ { "op", "press" }, { "button", button } }); }
    json State() { return Do({ { "op", "state" } }); }
    void SetStore(const std::string& key, int value)
    {
        Do({ { "op", "set_store" }, { "key", key }, { "int", value } });
    }
    void Screenshot(const std::string& name)
    {
        // A screenshot never replaces a file, so the last run's picture goes first.
        std::filesystem::remove(::testing::TempDir() + name);
        Do({ { "op", "screenshot" }, { "path", ::testing::TempDir() + name } });
    }

    // Through the 2 s loader and the launch bar to the table.
    void LaunchToTable()
    {
        // The bar has 1000 steps: 300 frames at one a frame in the first 5 s, then 700 / 50 = 14
        // frames. That is about 5.2 s at 60 frames a second, so 6.5 s leaves room.
        Wait(2.1);
        Wait(6.5);
        ASSERT_EQ(State()["panels"]["launchPanel"], nullptr) << "the launch bar did not finish";
    }

    void Touch(const char* phase, std::pair<float, float> at)
    {
        Do({ { "op", "touch" }, { "phase", phase }, { "x", at.first }, { "y", at.second } });
    }
    // A frame runs between down and up so that the game sees the touch held, and another after it
    // so that the release is handled before the test reads anything.
    void Tap(std::pair<float, float> at)
    {
        Touch("down", at);
        Frames(1);
        Touch("up", at);
        Frames(1);
    }

    // A visible point of the stock, which every deal has: its cards are named "Card".
    std::pair<float, float> CardPoint()
    {
        json table = State()["table"];
        // The first column that has a card gives its last one, in the same screen coordinates that
        // Touch sends. With no card at all the test fails and the point is 0, 0.
        for (const auto& column : table["columns"]) {
            if (!column.empty())
                return { column.back()["screen"][0].get<float>(), column.back()["screen"][1].get<float>() };
        }
        ADD_FAILURE() << "no card on the table";
        return { 0, 0 };
    }

    [[nodiscard]] UIManager& Board()
    {
        EXPECT_TRUE(UIManager::Instance);
        return *UIManager::Instance;
    }

    [[nodiscard]] std::string LabelOf(const char* name)
    {
        engine::GameObject* object = engine::GameObject::Find(name);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        // The marker keeps an absent label apart from one that exists with empty text; the launch
        // bar tests check for both.
        return text ? text->GetText() : "<no label " + std::string(name) + ">";
    }

    std::unique_ptr<GameSession> session;
};

TEST_F(Shell, FreshInstall_LoadsLaunchesShowsPrivacyThenGuideAndFliesTheGift)
{
    // The two waits bracket the 2 s loader: still loading after 1.9 s, in the game scene after 2.2
    // s.
    Wait(1.9);
    json state = State();
    EXPECT_EQ(state["scene"], "Loading") << "the loader waits 2 s";
    Wait(0.3);
    state = State();
    ASSERT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["panels"]["launchPanel"], true);
    EXPECT_EQ(state["panels"]["privacyPanel"], false);
    EXPECT_EQ(state["economy"]["loadEnd"], false);
    Screenshot("shell-launch.png");

    Wait(6.5);
    state = State();
    EXPECT_EQ(state["panels"]["launchPanel"], nullptr) << "the launch panel destroys itself";
    EXPECT_EQ(state["economy"]["loadEnd"], true);
    EXPECT_EQ(state["panels"]["privacyPanel"], true);
    EXPECT_EQ(state["store"]["SO_PrivacyPanel_Key"], 1) << "stored when shown, not when accepted";
    for (const char* shown : { "gamePanel", "cardController", "gameController", "menuPanel" })
        EXPECT_EQ(state["panels"][shown], true) << shown;
    // The guide waits behind the notice; pressing the play button is what brings it up.
    EXPECT_EQ(state["panels"]["guidePanel"], false);
    EXPECT_EQ(state["menu"]["cashText"], "0");
    Screenshot("shell-privacy.png");

    Press("playBtn");
    Frames(1);
    state = State();
    EXPECT_EQ(state["panels"]["privacyPanel"], nullptr);
    EXPECT_EQ(state["panels"]["guidePanel"], true);
    EXPECT_EQ(state["store"]["SO_GuidePanel_Key"], 1);
    Screenshot("shell-guide.png");

    Press("rightBtn");
    Press("f_OnCloseBtn");
    state = State();
    EXPECT_EQ(state["panels"]["guidePanel"], nullptr);
    // The key may not be in the store before the first credit, so a missing one is read as 0.
    EXPECT_EQ(state["store"].value("SO_Cash", 0), 0) << "the gift is credited when the fly lands, not before";
    EXPECT_EQ(state["menu"]["cashText"], "0");
    Wait(4);
    state = State();
    // The store counts cents and the menu shows whole units, hence 5000 here and 50 in the label.
    EXPECT_EQ(state["store"]["SO_Cash"], 5000);
    EXPECT_EQ(state["menu"]["cashText"], "50");
    Screenshot("shell-table.png");
}

TEST_F(Shell, QuittingBeforeThePlayButton_NeverShowsTheNoticeOrGuideAgain)
{
    LaunchToTable();
    json store = State()["store"];
    ASSERT_EQ(store["SO_PrivacyPanel_Key"], 1);

    // The first run's store is carried into a new session, as when the player quits with the
    // notice still open and comes back.
    Start(60, store);
    LaunchToTable();
    json state = State();
    EXPECT_EQ(state["panels"]["privacyPanel"], nullptr);
    // With the notice gone there is no play button to open the guide, so its key stays unset and
    // the gift that follows the guide is never paid.
    EXPECT_EQ(state["panels"]["guidePanel"], false);
    EXPECT_EQ(state["store"].value("SO_GuidePanel_Key", 0), 0);
    EXPECT_EQ(state["store"].value("SO_Cash", 0), 0);
}

TEST_F(Shell, NewDeal_SkipsTheLaunchDestroysTheNoticeAndRestartsTheTouchCounter)
{
    LaunchToTable();
    Press("playBtn");
    Press("f_OnCloseBtn");
    Wait(4);
    // A few counted touches first, so that the zero after the new deal proves a reset and not just
    // a counter that never moved.
    for (int i = 0; i < 3; ++i)
        Tap(CardPoint());
    ASSERT_EQ(Board().TouchNum(), 3);

    Press("btn_Setting");
    Press("SettingPanel/OnNewDeal");
    Frames(3);
    json state = State();
    EXPECT_EQ(state["scene"], "Game");
    // False and not null: the new scene has its own launch panel again, but keeps it hidden,
    // whereas the notice is destroyed.
    EXPECT_EQ(state["panels"]["launchPanel"], false) << "never shown again in this run";
    EXPECT_EQ(state["panels"]["privacyPanel"], nullptr);
    EXPECT_EQ(state["panels"]["guidePanel"], false);
    EXPECT_EQ(state["panels"]["menuPanel"], true);
    EXPECT_EQ(state["panels"]["cardController"], true);
    EXPECT_EQ(Board().TouchNum(), 0);
    EXPECT_FALSE(Board().IsShowADRewardPanel());

    // More than 14 s have passed since the start, so seven card touches bring the first offer.
    for (int i = 0; i < 7 && !State()["panels"]["StepRewardPanel"].get<bool>(); ++i)
        Tap(CardPoint());
    state = State();
    EXPECT_EQ(state["panels"]["StepRewardPanel"], true) << "the step reward offer comes first";
    EXPECT_EQ(state["panels"]["ADRewardPanel"], false);
}

TEST_F(Shell, Offers_NeedSixCardTouchesAndTenSecondsAndCountEachTouchOnce)
{
    Start(60, { { "SO_PrivacyPanel_Key", 1 } });
    LaunchToTable();
    // The launch takes about 8.6 s. The touches below add 31 frames, about half a second, so they
    // all fall before the 10 s mark.
    ASSERT_LT(State()["realtime"].get<double>(), 9.5);

    // Touches on anything but a card never count.
    Tap({ 540, 1500 });
    Tap({ 540, 1700 });
    EXPECT_EQ(Board().TouchNum(), 0);

    // A held touch counts once.
    Touch("down", CardPoint());
    // Twelve frames with the finger down would give twelve counts if the game counted frames
    // instead of new touches.
    Frames(12);
    Touch("up", CardPoint());
    Frames(1);
    EXPECT_EQ(Board().TouchNum(), 1);

    for (int i = 0; i < 7; ++i)
        Tap(CardPoint());
    // One held touch and seven taps.
    EXPECT_EQ(Board().TouchNum(), 8) << "the counter keeps counting while the time has not come";
    json state = State();
    ASSERT_LT(state["realtime"].get<double>(), 10.0);
    EXPECT_EQ(state["panels"]["StepRewardPanel"], false) << "no offer before 10 s";

    // Waits until 14.1 s on the game's clock, past the longest delay of 14 s. The count is far
    // enough already, so a single further touch brings the offer.
    Wait(14.1 - State()["realtime"].get<double>());
    Tap(CardPoint());
    state = State();
    EXPECT_EQ(state["panels"]["StepRewardPanel"], true);
    EXPECT_EQ(state["panels"]["ADRewardPanel"], false);

    Board().CloseStepRewardPanel();
    Frames(2);
    // Closing the offer restarts both conditions, the count and the time, so the next one has to
    // be earned from nothing.
    EXPECT_EQ(Board().TouchNum(), 0);
    double closedAt = State()["realtime"].get<double>();
    EXPECT_NEAR(Board().TouchTime(), closedAt, 0.1);

    // The next offer is the ad offer, again after six or seven touches and 10 to 14 s.
    for (int i = 0; i < 7; ++i)
        Tap(CardPoint());
    // Seven taps take 14 frames, about a quarter of a second, so the touches are there but the
    // time is not.
    EXPECT_EQ(State()["panels"]["ADRewardPanel"], false);
    Wait(14.5);
    Tap(CardPoint());
    state = State();
    EXPECT_EQ(state["panels"]["ADRewardPanel"], true);
    EXPECT_EQ(state["panels"]["StepRewardPanel"], false);
}

TEST_F(Shell, LaunchBar_FillsOnePerFrameForFiveRealSecondsThenFiftyPerFrame)
{
    // At 30 frames a second the 5 s of single steps make 150 frames, or 15 %. A bar that filled by
    // time instead of by frame would give the same share at any rate.
    Start(30);
    Wait(2.0);
    // The scene change falls right at the end of the wait, so single frames are run until the
    // panel exists and its first value is not missed.
    for (int i = 0; i < 5 && !engine::GameObject::Find("launchPanel"); ++i)
        Frames(1);
    // Frame by frame from the game scene's first frame on.
    std::vector<int> progress;
    // About 167 frames are expected, 150 single steps and 850 / 50 = 17 large ones. The limit ends
    // the loop if the panel never goes away.
    for (int frame = 0; frame < 400 && engine::GameObject::Find("launchPanel"); ++frame) {
        std::string text = LabelOf("text_loading");
        auto* bar = engine::GameObject::Find("slider_loading");
        // The slider's 0 to 1 is turned into thousandths, the bar's own steps, and rounded so that
        // float error cannot shift a step. The label cuts off the last digit: 157 reads as 15%.
        progress.push_back(
            bar ? static_cast<int>(std::lround(bar->GetComponent<engine::Slider>()->Value() * 1000)) : -1);
        EXPECT_EQ(text, "Loading..." + std::to_string(progress.back() / 10) + "%");
        Frames(1);
    }
    ASSERT_GT(progress.size(), 150u);
    EXPECT_EQ(LabelOf("text_Des"), "<no label text_Des>") << "the panel is gone once full";
    size_t hurried = 0;
    for (size_t i = 1; i < progress.size(); ++i) {
        // The first jump of 50 marks the change of pace. Until then a frame may add one step or
        // none, but not more.
        if (progress[i] - progress[i - 1] == 50) {
            hurried = i;
            break;
        }
        ASSERT_LE(progress[i] - progress[i - 1], 1) << "at frame " << i;
    }
    ASSERT_GT(hurried, 0u);
    EXPECT_NEAR(progress[hurried - 1], 150, 3) << "about 15 % after 5 s at 30 frames a second";
    // The last step is cut at 1000: from 148, seventeen steps of 50 reach 998 and the next one
    // adds only 2.
    for (size_t i = hurried; i < progress.size(); ++i)
        EXPECT_EQ(progress[i] - progress[i - 1], std::min(50, 1000 - progress[i - 1]));
    EXPECT_EQ(progress.back(), 1000) << "the full bar shows for a frame";
    EXPECT_EQ(State()["panels"]["menuPanel"], true);
}

TEST_F(Shell, LaunchBar_BPackageStepsOneThenTenAndShowsTheDisclaimer)
{
    Start(60, { { "SO_PackB", 1 } });
    Wait(2.0);
    for (int i = 0; i < 5 && !engine::GameObject::Find("launchPanel"); ++i)
        Frames(1);
    std::vector<int> progress;
    for (int frame = 0; frame < 4; ++frame) {
        auto* bar = engine::GameObject::Find("slider_loading");
        ASSERT_TRUE(bar);
        progress.push_back(
            static_cast<int>(std::lround(bar->GetComponent<engine::Slider>()->Value() * 1000)));
        Frames(1);
    }
    // One slow step, then ten a frame: 0 to 1, then 11 and 21.
    EXPECT_EQ(progress, (std::vector<int> { 0, 1, 11, 21 }));
    EXPECT_EQ(LabelOf("text_Des"),
        "Google is not a sponsor nor is involved in any way  with these contests or sweepstakes.");
    // From 1, steps of 10 need about 100 frames to reach 1000. Four have run already and 1.8 s
    // adds 108 more.
    Wait(1.8);
    EXPECT_EQ(State()["panels"]["launchPanel"], nullptr) << "about 100 frames";
}

TEST_F(Shell, LaunchBar_NormalModeHasNoDisclaimer)
{
    Wait(2.1);
    // The label is there but empty; LabelOf would return its marker if it were missing.
    EXPECT_EQ(LabelOf("text_Des"), "");
}

TEST_F(Shell, Menu_ShowsBalancesMovesInGroupsOfFiveAndKeySlots)
{
    Start(60, { { "SO_PrivacyPanel_Key", 1 }, { "SO_Keys", 2 } });
    LaunchToTable();
    // Cents are shown as units without trailing zeros: 5000 gives 50 and 150 gives 1.5, while
    // 12345 keeps both decimals.
    for (auto [cents, shown] :
        { std::pair { 5000, "50" }, { 12345, "123.45" }, { 0, "0" }, { 150, "1.5" } }) {
        SetStore("SO_Cash", cents);
        Frames(1);
        EXPECT_EQ(State()["menu"]["cashText"], shown) << cents;
    }
    SetStore("SO_Gold", 4321);
    Frames(1);
    EXPECT_EQ(State()["menu"]["goldText"], "4321");

    // The bar starts over after every fifth move, so 6 looks like 1. A multiple of five shows it
    // full, not empty; 0 alone is empty.
    const std::pair<int, float> moves[] = { { 0, 0 }, { 1, 0.15f }, { 2, 0.35f }, { 3, 0.55f }, { 4, 0.75f },
        { 5, 1 }, { 6, 0.15f }, { 10, 1 }, { 15, 1 } };
    for (auto [n, value] : moves) {
        // The count is written straight into the data, so the event that a real move would bring
        // is sent by hand. No frame is run before the check: the slider has to follow the event
        // itself.
        DataManager::Instance().step.stepNumber = n;
        EventUtil::Send<EventEnum::STEP_ADD>();
        EXPECT_NEAR(State()["menu"]["slider"].get<double>(), value, 1e-6) << n << " moves";
    }

    // Collected keys take the slots from the left and make them unresponsive; the next slot can
    // still be pressed.
    std::vector<bool> interactable;
    for (const char* name : { "KeyIcon1", "KeyIcon2", "KeyIcon3" })
        interactable.push_back(
            engine::GameObject::Find(name)->GetComponent<engine::Button>()->Interactable());
    EXPECT_EQ(interactable, (std::vector<bool> { false, false, true })) << "two collected keys";
    Screenshot("shell-menu.png");
}

TEST_F(Shell, TipDialog_ReplacesItsMessageAndRestartsOrCancelsTheTimer)
{
    Start(60, { { "SO_PrivacyPanel_Key", 1 } });
    LaunchToTable();
    Board().OpenTipPanel("Ad not ready", true);
    json tip = State()["tip"];
    // A null label means that the button is not offered. A message that closes itself has neither
    // button.
    EXPECT_EQ(tip, json::parse(R"({"shown":true,"text":"Ad not ready","ok":null,"no":null})"));
    Screenshot("shell-tip.png");
    // Checked at 2.9 s and again at 3.1 s, on both sides of the 3 s.
    Wait(2.9);
    EXPECT_EQ(State()["tip"]["shown"], true);
    Wait(0.2);
    EXPECT_EQ(State()["tip"]["shown"], false) << "closes itself after 3 s";

    // A lasting message stops the earlier timer.
    Board().OpenTipPanel("Insufficient keys", true);
    Wait(2);
    Board().OpenTipPanel("cash not enough", false);
    // The first message's timer would run out one second into this wait and take the lasting
    // message with it if it were still going.
    Wait(4);
    EXPECT_EQ(State()["tip"], json::parse(R"({"shown":true,"text":"cash not enough","ok":"OK","no":null})"));

    // An auto-closing message over another gets its own full 3 s.
    Board().OpenTipPanel("first", true);
    Wait(2);
    Board().OpenTipPanel("second", true);
    // By now 4.5 s have passed since the first message and 2.5 s since the second, so an old timer
    // left running would have closed the dialog. The 0.6 s below brings the second to 3.1 s.
    Wait(2.5);
    EXPECT_EQ(State()["tip"]["text"], "second");
    EXPECT_EQ(State()["tip"]["shown"], true);
    Wait(0.6);
    EXPECT_EQ(State()["tip"]["shown"], false);

    // The buttons hide the dialog, then run their action, which may open the next message.
    int cancelled = 0;
    TipPanelParameter question;
    question.content = "Buy it?";
    question.isAutoClose = false;
    question.okLabel = "Yes";
    question.noLabel = "No";
    question.okAction = [] { UIManager::Instance->OpenTipPanel("Bought", true); };
    // Captured by reference, so the action may run only while this test's counter is alive.
    question.noAction = [&cancelled] { ++cancelled; };
    Board().OpenTipPanel(question);
    EXPECT_EQ(State()["tip"], json::parse(R"({"shown":true,"text":"Buy it?","ok":"Yes","no":"No"})"));
    Press("noBtn");
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(State()["tip"]["shown"], false);
    Board().OpenTipPanel(question);
    // The order shows here: if the dialog were hidden after the action instead of before it, the
    // message the action opens would vanish at once.
    Press("okBtn");
    EXPECT_EQ(State()["tip"], json::parse(R"({"shown":true,"text":"Bought","ok":null,"no":null})"));
}

TEST_F(Shell, ContactUs_OpensTheFeedbackMailWithItsFixedSubjectAndBody)
{
    Start(60, { { "SO_PrivacyPanel_Key", 1 } });
    LaunchToTable();
    Press("btn_Setting");
    Screenshot("shell-settings.png");
    Press("SettingPanel/OnContactusBtn");
    json state = State();
    ASSERT_EQ(state["openedUrls"].size(), 1u);
    std::string url = state["openedUrls"][0];
    const std::string prefix = "mailto:support@luckyklondike.example?subject=ID%20&body=";
    ASSERT_EQ(url.substr(0, prefix.size()), prefix);
    std::string escapedBody = url.substr(prefix.size());
    // Spaces and line breaks must be percent-encoded, and a space must not become a plus sign,
    // which mail programs may show as it is.
    EXPECT_EQ(escapedBody.find_first_of(" +\n"), std::string::npos);
    std::string body = Unescape(escapedBody);
    // The expected lines carry their surrounding line breaks, so a value that slipped in after one
    // of the empty labels would fail the test.
    EXPECT_NE(body.find("\nSPID:0-0-0-0-0\n"), std::string::npos) << body;
    EXPECT_NE(body.find("\nID:\nUUID:\nADID:\n"), std::string::npos) << body;
    EXPECT_NE(body.find("\nVersion:1.0.0\n"), std::string::npos) << body;
    EXPECT_NE(body.find("(0)\n----------------------------------\n"), std::string::npos) << body;
    // Two line breaks and 34 dashes make the 36 characters, leaving the player blank space above
    // the details to write in.
    EXPECT_EQ(body.substr(0, 36), "\n\n----------------------------------");
    EXPECT_FALSE(engine::GameObject::Find("SettingPanel")) << "the settings close first";
}

TEST_F(Shell, RateUs_FourStarsOpenNothingFiveStarsOpenTheStorePage)
{
    Start(60, { { "SO_PrivacyPanel_Key", 1 } });
    LaunchToTable();
    Board().OpenRateUsPanel();
    // The key is set by opening the panel, before any star is pressed, so closing it without an
    // answer counts as well.
    EXPECT_EQ(State()["store"]["SO_Stats5"], 1) << "offered once per installation";
    Press("On4StatsBtn");
    json state = State();
    EXPECT_EQ(state["panels"]["RateUsPanel"], nullptr);
    EXPECT_TRUE(state["openedUrls"].empty());

    // A new session, since the first rating has closed the panel and used up the offer; its list
    // of opened links starts empty again.
    Start(60, { { "SO_PrivacyPanel_Key", 1 } });
    LaunchToTable();
    Board().OpenRateUsPanel();
    Press("On5StatsBtn");
    state = State();
    EXPECT_EQ(state["panels"]["RateUsPanel"], nullptr);
    EXPECT_EQ(state["openedUrls"],
        json::array({ "https://play.google.com/store/apps/details?id=com.luckyklondike.solitaire" }));
}

TEST_F(Shell, SoundSwitches_AreStoredAndMuteTheAudioService)
{
    Start(60, { { "SO_PrivacyPanel_Key", 1 } });
    LaunchToTable();
    ASSERT_TRUE(AudioManager::Instance);
    ASSERT_TRUE(AudioManager::Instance->as_bgm);
    // Playing and not muted at first, so the mute found later comes from the switch.
    EXPECT_FALSE(AudioManager::Instance->as_bgm->Mute());
    EXPECT_TRUE(AudioManager::Instance->as_bgm->IsPlaying());
    Press("btn_Setting");
    Press("OnMusicBtn");
    Press("OnSoundBtn");
    json store = State()["store"];
    EXPECT_EQ(store["SO_MusicOn"], 0);
    EXPECT_EQ(store["SO_SoundOn"], 0);
    EXPECT_TRUE(AudioManager::Instance->as_bgm->Mute());
    // With sound off a one-shot is still played and its source returned; it is muted rather than
    // left out.
    engine::AudioSource* click = AudioManager::Instance->PlayOneShot(MG_PlayAudioType::Button);
    ASSERT_TRUE(click);
    EXPECT_TRUE(click->Mute());

    // The switches hold for the next deal.
    Press("SettingPanel/OnNewDeal");
    Frames(3);
    // The instance is looked up again after the deal, because the scene and what belongs to it
    // have been set up anew.
    ASSERT_TRUE(AudioManager::Instance);
    EXPECT_TRUE(AudioManager::Instance->as_bgm->Mute());
    Press("btn_Setting");
    // The same button switches the music back on, and the change reaches the source already
    // playing without another deal.
    Press("OnMusicBtn");
    EXPECT_FALSE(AudioManager::Instance->as_bgm->Mute());
    EXPECT_EQ(State()["store"]["SO_MusicOn"], 1);
}
