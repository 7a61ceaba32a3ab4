/*
 * Checks the UIManager as the switchboard of the game scene: what it shows at start-up, its
 * one-second clock, the events and pauses it passes on, and how panels open, close and count as
 * covering the table. Board() builds a scene with every panel active and wakes it, after which
 * tests call the manager or run frames and look at the panels. Hooks stand in for the ad front and
 * the offerwall box. Anything that start-up calls has to be hooked through Board's wire argument.
 */
#include "shell/UIManager.h"

#include "ShellTestSupport.h"
#include "data/SaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

class UIManagerTest : public ShellTest {
protected:
    // Every panel field set to a shown object, the way a scene wires them, then woken up.
    // wire fills the board's calls into the rest of the game before it wakes, as the scene builder does.
    UIManager& Board(const std::function<void(UIManager&)>& wire = {})
    {
        root = engine::GameObject::Create("GameScene");
        // Nothing may wake until the hooks and panels are set, because start-up already uses them.
        root->SetActive(false);
        board = engine::GameObject::Create("UIManager", &root->transform())->AddComponent<UIManager>();
        if (wire)
            wire(*board);
        board->audioRoot = engine::GameObject::Create("audioRoot", &root->transform());
        for (auto& [field, object] : board->PanelFields()) {
            engine::GameObject* panel = engine::GameObject::Create(field, &root->transform());
            // Field returns a reference to the board's own member, so this assignment wires the
            // panel.
            Field(field) = panel;
        }
        root->SetActive(true);
        return *board;
    }

    UIManager::Panel& Field(const std::string& name)
    {
        // The list has to keep the order of PanelFields(), because a position found by name there
        // is used as the index here. A new panel goes into the same place in both.
        UIManager::Panel* fields[] = { &board->ADLoadingPanel, &board->TipPanel, &board->launchPanel,
            &board->gamePanel, &board->cardController, &board->gameController, &board->menuPanel,
            &board->guidePanel, &board->privacyPanel, &board->VictoryPanel, &board->RotateWheelPanel,
            &board->MarqueePanel, &board->ResultPanel, &board->RateUsPanel, &board->TaskPanel,
            &board->CashOutPanel, &board->RecordPanel, &board->BoxPanel, &board->PiecesPanel,
            &board->BalluteButtonPanel, &board->BallutePanel, &board->GiveawaysPanel,
            &board->GuideCashOutPanel, &board->StepRewardPanel, &board->EverydayTaskPanel,
            &board->ShopGoodsPanel, &board->ShopCardPanel, &board->ShopRewardPanel, &board->PrivacyFullPanel,
            &board->WaitInterstitialPanel, &board->ADRewardPanel, &board->OfferwallListPanel,
            &board->OfferwallBoxPanel, &board->TurntableBox };
        auto names = board->PanelFields();
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i].first == name)
                return *fields[i];
        }
        throw std::runtime_error("no panel field " + name);
    }

    engine::GameObject* root = nullptr;
    UIManager* board = nullptr;
};

TEST_F(UIManagerTest, StartUp_HidesItsPanelsButLeavesTheSceneOnesAsTheyAre)
{
    bool adFrontStarted = false;
    UIManager& ui = Board([&adFrontStarted](UIManager& wired) {
        wired.InitAdFrontHook = [&adFrontStarted] {
            // Checked inside the hook, since only there can the order of the two start-ups be
            // seen.
            EXPECT_TRUE(DataManager::Instance().IsInit) << "the economy starts before the ad front";
            adFrontStarted = true;
        };
    });
    EXPECT_EQ(UIManager::Instance.get(), &ui);
    EXPECT_TRUE(adFrontStarted);
    EXPECT_TRUE(TableManager::Instance().IsInit);
    std::vector<std::string> shown;
    for (const auto& [field, object] : ui.PanelFields()) {
        if (object->ActiveSelf())
            shown.push_back(field);
    }
    // Board() creates every panel active, so these five are the ones that start-up did not hide.
    // They appear in the order of PanelFields().
    EXPECT_EQ(shown,
        (std::vector<std::string> {
            "privacyPanel", "VictoryPanel", "StepRewardPanel", "PrivacyFullPanel", "ADRewardPanel" }));
    // The launch panel is missing from the list above because it is shown in the first frame and
    // not during waking.
    engine.RunFrames(1);
    EXPECT_TRUE(ui.launchPanel->ActiveSelf()) << "a first load of the run shows the launch";
    EXPECT_FALSE(ui.menuPanel->ActiveSelf());
}

TEST_F(UIManagerTest, Clock_AdvancesTheEconomyOncePerSecondWhileEnabled)
{
    UIManager& ui = Board();
    int ticks = 0;
    auto counting = EventUtil::Connect<EventEnum::UPDATE_COUNT_DOWN>([&ticks] { ++ticks; });
    // A little over three seconds, so that rounding in the frame times cannot lose the third tick.
    engine.RunFor(3.01);
    EXPECT_EQ(ticks, 3);
    ui.gameObject().SetActive(false);
    engine.RunFor(2);
    EXPECT_EQ(ticks, 3) << "disabling stops the clock";
}

TEST_F(UIManagerTest, Events_FirstCashIsRecordedAndTheSwitchboardLetsGoOfTheBusOnDestroy)
{
    UIManager& ui = Board();
    EventUtil::Send<EventEnum::UPDATE_CASH>();
    EXPECT_EQ(SaveManager::FirstCash(), 1);
    // Another's handler is its own to keep: the switchboard takes away only what it connected.
    auto stepping = EventUtil::Connect<EventEnum::STEP_ADD>([] {});
    engine::GameObject::Destroy(&ui.gameObject());
    // The manager lets go of the bus when its destruction is carried out, which takes a frame.
    engine.RunFrames(1);
    EXPECT_TRUE(EventUtil::HasListener(EventEnum::STEP_ADD));
    EXPECT_FALSE(EventUtil::HasListener(EventEnum::UPDATE_CASH));
}

TEST_F(UIManagerTest, Pause_IsForwardedUnchangedToTheAdFront)
{
    std::vector<bool> forwarded;
    Board([&forwarded](UIManager& wired) {
        wired.AdPauseHook = [&forwarded](bool paused) { forwarded.push_back(paused); };
    });
    engine.RunFrames(1);
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    // Both values arrive once each, in order and not inverted.
    EXPECT_EQ(forwarded, (std::vector<bool> { true, false }));
}

TEST_F(UIManagerTest, GoToGamePanel_ShowsThePrivacyNoticeOncePerInstallation)
{
    UIManager& ui = Board();
    // Board() leaves the notice active, so it is hidden first to prove that GoToGamePanel shows
    // it.
    ui.privacyPanel->SetActive(false);
    ui.GoToGamePanel();
    EXPECT_TRUE(ui.privacyPanel->ActiveSelf());
    // The stored 1 is what makes the second call below destroy the notice instead of showing it
    // again.
    EXPECT_EQ(SaveManager::Privacy(), 1);
    for (auto* panel : { &ui.gamePanel, &ui.cardController, &ui.gameController, &ui.menuPanel })
        EXPECT_TRUE((*panel)->ActiveSelf());
    EXPECT_FALSE(ui.launchPanel->ActiveSelf());
    ui.GoToGamePanel();
    engine.RunFrames(1);
    EXPECT_FALSE(ui.privacyPanel) << "a later visit destroys the notice";
}

TEST_F(UIManagerTest, OfferwallBox_FadesInWhenOpenedAndHidesOnlyAfterFadingOut)
{
    [[maybe_unused]] engine::TweenRunner& tweens = engine::TweenRunner::Get();
    UIManager& ui = Board();
    std::vector<BoxType> types;
    ui.OfferwallBoxSetTypeHook = [&types](BoxType type) { types.push_back(type); };
    engine::GameObject* box = ui.OfferwallBoxPanel.get();
    auto* group = box->AddComponent<engine::CanvasGroup>();
    // An alpha other than 0 or 1, so it can be seen that opening ends at 1 and closing goes back
    // to the value from before.
    group->alpha = 0.3f;
    ui.OpenOfferwallBoxPanel(BoxType::Silver);
    ui.OfferwallBoxSetTypeHook = nullptr;
    EXPECT_EQ(types, (std::vector<BoxType> { BoxType::Silver }));
    EXPECT_TRUE(box->ActiveSelf());
    // Long enough for the whole fade in; the close below is given the same 0.35 seconds in two
    // parts.
    engine.RunFor(0.35);
    EXPECT_FLOAT_EQ(group->alpha, 1);

    ui.CloseOfferwallBoxPanel();
    engine.RunFor(0.15);
    EXPECT_TRUE(box->ActiveSelf()) << "still fading";
    // Strictly between the two ends, so the fade is under way and has neither jumped nor finished.
    EXPECT_GT(group->alpha, 0.3f);
    EXPECT_LT(group->alpha, 1);
    engine.RunFor(0.2);
    // The box is hidden only at the end of the fade; doing it at once would cut the fade off from
    // view.
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);
}

TEST_F(UIManagerTest, Offers_OnlyTheTableTheMenuBarAndTheBalloonLeaveTheTableAlone)
{
    UIManager& ui = Board();
    // Past the first frame, which shows the launch.
    engine.RunFrames(1);
    // Start-up leaves some panels shown, so all are hidden to give a known start.
    for (const auto& [field, object] : ui.PanelFields())
        object->SetActive(false);
    const std::vector<std::string> table
        = { "gamePanel", "cardController", "gameController", "menuPanel", "BalluteButtonPanel" };
    for (const std::string& field : table)
        Field(field)->SetActive(true);
    // All five table panels are active together here, and even so nothing counts as lying over the
    // table.
    EXPECT_FALSE(ui.IsPanelOverTable());

    for (const auto& [field, object] : ui.PanelFields()) {
        if (std::find(table.begin(), table.end(), field) != table.end())
            continue;
        object->SetActive(true);
        EXPECT_TRUE(ui.IsPanelOverTable()) << field << " is shown over the table";
        // Hidden again so that the next panel is judged on its own; otherwise this one would keep
        // the answer true.
        object->SetActive(false);
    }
    // A panel gone for good, as the privacy notice after its first showing, holds nothing back.
    engine::GameObject::Destroy(Field("privacyPanel").get());
    engine.RunFrames(1);
    EXPECT_FALSE(ui.IsPanelOverTable());
}
