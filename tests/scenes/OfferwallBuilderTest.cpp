#include "scenes/OfferwallBuilder.h"

#include "ads/OfferwallBoxPanel.h"
#include "ads/OfferwallListPanel.h"
#include "ads/OfferwallSDK.h"
#include "ads/TurntableBox.h"
#include "effects/PlayFlyToMenu.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/SceneKit.h"
#include "shell/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// The offerwall's panels as the scene builder makes them, on the virtual clock, with calls that
// record what the panels ask of the rest of the game.
class OfferwallPanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::PlayerPrefs::Install(engine, std::make_unique<engine::MemoryStore>());
        (void)engine::TweenRunner::Get();
        OfferwallSDK::ResetForTests();
        engine::Random::InitState(3);
        root = GameObject::Create("GameScene");
        root->SetActive(false);
        prepareBox = scenes::BuildOfferwall(root->transform(), std::make_shared<scenes::SceneServices>());
        root->SetActive(true);
        list = Panel<OfferwallListPanel>("OfferwallListPanel");
        box = Panel<OfferwallBoxPanel>("OfferwallBoxPanel");
        table = Panel<TurntableBox>("TurntableBox");
        for (OfferwallCalls* calls : { &list->calls, &box->calls, &table->calls }) {
            calls->openTipPanel = [this](const TipPanelParameter& p) { tips.push_back(p); };
            calls->openTipText = [this](const std::string& text, bool autoClose) {
                TipPanelParameter p;
                p.content = text;
                p.isAutoClose = autoClose;
                tips.push_back(p);
            };
            calls->openOfferwallBoxPanel
                = [this](BoxType type) { asked.push_back("OpenBox " + std::to_string(int(type))); };
            calls->closeOfferwallListPanel = [this] { asked.push_back("CloseList"); };
            calls->closeOfferwallBoxPanel = [this] {
                asked.push_back("CloseBox");
                closedAt = engine::Time::GameTime();
            };
            calls->closeTurntableBox = [this] { asked.push_back("CloseTurntable"); };
            calls->showOfferwall = [this] { asked.push_back("ShowOfferwall"); };
            calls->showNotice = [this] { asked.push_back("ShowNotice"); };
            calls->sendLevelPassEvent = [this](std::string_view type, int level, bool boss, int score, int) {
                asked.push_back("LevelPass " + std::string(type) + " " + std::to_string(level) + " "
                    + std::to_string(boss) + " " + std::to_string(score));
            };
        }
    }
    void TearDown() override { OfferwallSDK::ResetForTests(); }

    template <class T> T* Panel(std::string_view name)
    {
        GameObject* object = scenes::kit::FindBelow(root->transform(), name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static void Pay(int credits, int coins)
    {
        auto& store = engine::PlayerPrefs::Store();
        store.SetInt(OfferwallSDK::kTotalCreditsKey, credits);
        store.SetInt(OfferwallSDK::kTotalPlatformCoinKey, coins);
        ASSERT_TRUE(store.Flush());
    }
    // How often an animation player on that object raised its end event.
    static std::shared_ptr<int> CountEnds(GameObject* object)
    {
        auto count = std::make_shared<int>(0);
        object->GetComponent<engine::Animator>()->OnAnimationEvent([count](const std::string&) { ++*count; });
        return count;
    }
    // The switchboard shows the box panel and then prepares it.
    void OpenBox(BoxType type)
    {
        box->gameObject().SetActive(true);
        prepareBox(type);
    }
    // Runs frames until the stage is reached; the game time it was reached at.
    double RunUntil(OfferwallBoxPanel::Stage stage, double seconds = 5)
    {
        for (int frame = 0; frame < seconds * 60 && box->CurrentStage() != stage; ++frame)
            engine.Step();
        EXPECT_EQ(box->CurrentStage(), stage);
        return engine::Time::GameTime();
    }
    static bool Shown(const engine::Button* button) { return button->gameObject().ActiveInHierarchy(); }

    engine::Engine engine;
    GameObject* root = nullptr;
    OfferwallListPanel* list = nullptr;
    OfferwallBoxPanel* box = nullptr;
    std::function<void(BoxType)> prepareBox;
    TurntableBox* table = nullptr;
    std::vector<TipPanelParameter> tips;
    std::vector<std::string> asked;
    double closedAt = -1;
};

TEST_F(OfferwallPanels, BoxPanel_OpensOnceDrawsAtTheCardPaysOnTouchAndClosesItself)
{
    struct Case {
        BoxType type;
        GameObject* (*opened)(OfferwallBoxPanel&);
        int icons;
    };
    const Case cases[] = {
        { BoxType::Copper, [](OfferwallBoxPanel& p) { return p.copperBox.get(); }, 5 },
        { BoxType::Silver, [](OfferwallBoxPanel& p) { return p.silverBox.get(); }, 10 },
        { BoxType::Gold, [](OfferwallBoxPanel& p) { return p.goldBox.get(); }, 20 },
    };
    OfferwallSDK::Instance().drawPoint = [] { return 50; };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        asked.clear();
        Pay(10000, 0);
        ASSERT_TRUE(OfferwallSDK::Instance().BuyBox(c.type));
        OpenBox(c.type);
        EXPECT_EQ(box->CurrentStage(), OfferwallBoxPanel::Stage::Prepared);
        EXPECT_TRUE(Shown(box->getButton) && Shown(box->backButton));
        EXPECT_FALSE(Shown(box->touchCardButton));
        auto closing = CountEnds(box->box.get());
        auto opening = CountEnds(c.opened(*box));

        box->GetBtnEvent();
        EXPECT_FALSE(Shown(box->getButton) || Shown(box->backButton));
        RunUntil(OfferwallBoxPanel::Stage::Opened);
        EXPECT_TRUE(Shown(box->touchCardButton));
        int award = box->LastAwardCoin();
        EXPECT_EQ(box->awardCoinText->GetText(), "+" + std::to_string(award));
        EXPECT_EQ(OfferwallSDK::Instance().UnopenedAward(), award) << "kept before it is shown";
        EXPECT_EQ(OfferwallSDK::Instance().TotalPlatformCoin(), 0) << "nothing is paid before the touch";

        box->OnTouchCardButtonEvent();
        box->OnTouchCardButtonEvent();
        EXPECT_EQ(OfferwallSDK::Instance().TotalPlatformCoin(), award);
        EXPECT_EQ(box->coinText->GetText(), std::to_string(award));
        EXPECT_EQ(box->playFlyToMenu->count, c.icons);
        EXPECT_EQ(asked, (std::vector<std::string> { "ShowNotice", "LevelPass by_step 0 0 0" }));

        double arrived = RunUntil(OfferwallBoxPanel::Stage::Closing);
        EXPECT_TRUE(Shown(box->backButton));
        engine.RunFor(1.5);
        EXPECT_NEAR(closedAt - arrived, 0.7, 0.05);
        EXPECT_EQ(*closing, 1);
        EXPECT_EQ(*opening, 1);
        EXPECT_EQ(asked.back(), "CloseBox");
        EXPECT_EQ(std::count(asked.begin(), asked.end(), "CloseBox"), 1);
        box->gameObject().SetActive(false);
    }
    EXPECT_EQ(OfferwallSDK::Instance().UnopenedBox(), std::nullopt);
}

TEST_F(OfferwallPanels, BoxPanel_BackBeforeOpeningGivesTheBoxUp)
{
    Pay(1000, 4);
    ASSERT_TRUE(OfferwallSDK::Instance().BuyCopper());
    OpenBox(BoxType::Copper);
    box->OnBackBtnEvent();
    EXPECT_EQ(asked, (std::vector<std::string> { "CloseBox" }));
    EXPECT_EQ(OfferwallSDK::Instance().UnopenedBox(), std::nullopt);
    EXPECT_EQ(OfferwallSDK::Instance().SettleUnopenedBox(), 0);
    EXPECT_EQ(OfferwallSDK::Instance().TotalPlatformCoin(), 4);
}

TEST_F(OfferwallPanels, ListPanel_BuysWhatTheStarsPayForAndOffersTheOfferwallOtherwise)
{
    Pay(4999, 0);
    list->gameObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(list->creditsText->GetText(), "4999");
    list->BuySilverEvent();
    ASSERT_EQ(tips.size(), 1U);
    EXPECT_EQ(tips[0].content, "Not enough stars");
    EXPECT_FALSE(tips[0].isAutoClose);
    EXPECT_EQ(tips[0].okLabel, std::nullopt);
    EXPECT_EQ(tips[0].noLabel, "Get Stars");
    EXPECT_EQ(OfferwallSDK::Instance().TotalCredits(), 4999);
    EXPECT_EQ(OfferwallSDK::Instance().SilverUsedCount(), 0);
    tips[0].noAction();
    EXPECT_EQ(asked, (std::vector<std::string> { "ShowOfferwall" }));
    EXPECT_FALSE(list->gameObject().ActiveSelf());

    asked.clear();
    Pay(5000, 0);
    list->gameObject().SetActive(true);
    list->BuySilverEvent();
    EXPECT_EQ(asked, (std::vector<std::string> { "OpenBox 1", "CloseList" }));
    EXPECT_EQ(OfferwallSDK::Instance().TotalCredits(), 0);
    EXPECT_EQ(OfferwallSDK::Instance().SilverUsedCount(), 1);
}

TEST_F(OfferwallPanels, Turntable_TakesAHundredCoinsASpinAndGivesTheButtonsBackOnce)
{
    Pay(0, 100);
    table->gameObject().SetActive(true);
    auto ends = CountEnds(&table->gameObject());
    table->OnPlayBtnEvent();
    EXPECT_EQ(OfferwallSDK::Instance().TotalPlatformCoin(), 0);
    EXPECT_EQ(table->coinText->GetText(), "0");
    EXPECT_FALSE(Shown(table->playButton) || Shown(table->backButton));
    engine.RunFor(1);
    EXPECT_TRUE(table->IsSpinning());
    engine.RunFor(5);
    EXPECT_FALSE(table->IsSpinning());
    EXPECT_TRUE(Shown(table->playButton) && Shown(table->backButton));
    EXPECT_EQ(*ends, 1);

    Pay(0, 99);
    table->OnPlayBtnEvent();
    ASSERT_EQ(tips.size(), 1U);
    EXPECT_EQ(tips[0].content, "Coins is less than 100");
    EXPECT_TRUE(tips[0].isAutoClose);
    EXPECT_EQ(OfferwallSDK::Instance().TotalPlatformCoin(), 99);
    EXPECT_TRUE(Shown(table->playButton));
}

} // namespace
