/*
 * Covers both ends of the key-and-box flow: the panel where keys are spent on boxes, and the
 * opener that brings the panel up once keys have landed. The panel tests fill the wallet, show the
 * panel, open boxes and answer videos through heldVideo; the opener tests send FLY_REWARD_END and
 * let simulated time pass. Both sides share the IsOpenBoxPanel flag in DataManager and announce
 * the end with CLOSE_BOX_PANEL, which the fixtures count.
 */
#include "rewards/BoxPanel.h"

#include "PrizeFixture.h"
#include "data/EventUtil.h"
#include "rewards/BoxItem.h"
#include "rewards/BoxPanelOpener.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

class BoxPanelTest : public PrizeFixture {
protected:
    BoxPanelTest()
    {
        panelObject = GameObject::Create("BoxPanel");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<BoxPanel>();
        panel->keysText = MakeText(*panelObject, "keysText");
        panel->KeysButton = Child(*panelObject, "KeysButton");
        panel->NoButton = Child(*panelObject, "NoButton");
        panel->CloseButton = Child(*panelObject, "CloseButton");
        panel->box = Child(*panelObject, "box");
        panel->showRewardedAd = HeldVideo();
        for (int i = 0; i < BoxPanel::kBoxes; ++i) {
            // Object names count from 1 while `index` counts from 0, so "Box1" is boxes[0].
            GameObject* object = Child(*panel->box, "Box" + std::to_string(i + 1));
            auto* item = object->AddComponent<BoxItem>();
            item->index = i;
            item->light = Child(*object, "light")->AddComponent<engine::Image>();
            item->goods = Child(*object, "goods")->AddComponent<engine::Image>();
            item->text = MakeText(*object, "text");
            item->button = MakeButton(*object, "OnOpenBtn");
            item->image = item->button->gameObject().AddComponent<engine::Image>();
            // The tip hook appends " (auto)" when the tip closes itself, so one string comparison
            // checks both the wording and the flag.
            item->calls = {
                .openTipPanel
                = [this](const std::string& content,
                      bool isAutoClose) { tips.push_back(content + (isAutoClose ? " (auto)" : "")); },
                .openPiecesPanel = [this] { asked.push_back("OpenPiecesPanel"); },
                .piecesIcon = [this](std::string_view type) { return type == "dyson" ? dyson : nullptr; },
            };
            boxes.push_back(item);
        }
        closing = EventUtil::Connect<EventEnum::CLOSE_BOX_PANEL>([this] { ++closed; });
        crediting = EventUtil::Connect<EventEnum::ADD_PIECES_ITEM>([this] { ++credits; });
    }

    // The wallet is filled before the panel is activated, because the panel empties it as it is
    // shown.
    void Show(int walletKeys)
    {
        SaveManager::Keys(walletKeys);
        panelObject->SetActive(true);
    }
    [[nodiscard]] std::string KeysText() const { return panel->keysText->GetText(); }

    GameObject* panelObject = nullptr;
    BoxPanel* panel = nullptr;
    std::vector<BoxItem*> boxes;
    std::vector<std::string> tips;
    std::shared_ptr<engine::Sprite> dyson = std::make_shared<engine::Sprite>();
    int closed = 0;
    int credits = 0;
    // Members are destroyed in reverse order, so the two connections go before the counters their
    // handlers write to.
    EventConnection closing;
    EventConnection crediting;
};

TEST_F(BoxPanelTest, BoxPanel_EntrySpendsTheWalletKeysForThreeOfItsOwn)
{
    // An empty wallet, one below three and one above it all give exactly three panel keys: the
    // wallet is emptied, not converted by its amount.
    for (int wallet : { 0, 2, 7 }) {
        SCOPED_TRACE(wallet);
        Show(wallet);
        EXPECT_EQ(SaveManager::Keys(), 0);
        EXPECT_EQ(DataManager::Instance().boxKeys, 3);
        EXPECT_TRUE(DataManager::Instance().IsOpenBoxPanel);
        EXPECT_EQ(KeysText(), "keys: 3");
        EXPECT_TRUE(panel->KeysButton->ActiveSelf());
        EXPECT_TRUE(panel->NoButton->ActiveSelf());
        EXPECT_FALSE(panel->CloseButton->ActiveSelf());
        // Ends this showing, so that the next wallet value meets a fresh activation.
        panel->OnCloseBtn();
        EXPECT_FALSE(DataManager::Instance().IsOpenBoxPanel);
    }
}

TEST_F(BoxPanelTest, BoxPanel_ThreeBoxesEachCreditOneDrawTheFourthNeedsAVideo)
{
    Show(2);
    // The first draw pays 3 and each later one adds 1, so the balance runs 3, 4, 5.
    const int expectedDyson[] = { 3, 4, 5 };
    for (int i = 0; i < 3; ++i) {
        boxes[i]->OnOpenBtn();
        EXPECT_TRUE(boxes[i]->isOpen);
        EXPECT_EQ(boxes[i]->PrizeType(), "dyson");
        EXPECT_EQ(SaveManager::Pieces_Dyson(), expectedDyson[i]) << "the first piece pays its first amount";
        EXPECT_EQ(credits, i + 1);
        // An opened box loses its button and cover picture, and shows its light and the prize
        // picture instead.
        EXPECT_FALSE(boxes[i]->button->Enabled());
        EXPECT_FALSE(boxes[i]->image->Enabled());
        EXPECT_TRUE(boxes[i]->light->gameObject().ActiveSelf());
        EXPECT_TRUE(boxes[i]->goods->gameObject().ActiveSelf());
        EXPECT_EQ(boxes[i]->goods->sprite, dyson);
        // Three keys less the i + 1 boxes opened so far: 2 after the first box, 0 after the third.
        EXPECT_EQ(KeysText(), "keys: " + std::to_string(2 - i));
    }
    EXPECT_EQ(asked, (std::vector<std::string>(3, "OpenPiecesPanel")));

    // With no keys left, the press must give just the tip; the box, the balance and the credit
    // count stay as they were.
    boxes[3]->OnOpenBtn();
    EXPECT_EQ(tips, (std::vector<std::string> { "Insufficient keys (auto)" }));
    EXPECT_FALSE(boxes[3]->isOpen);
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 5);
    EXPECT_EQ(credits, 3);

    // An unearned video changes nothing; an earned one brings three more keys.
    panel->OnAddKeysADBtn();
    heldVideo(false);
    EXPECT_EQ(DataManager::Instance().boxKeys, 0);
    panel->OnAddKeysADBtn();
    heldVideo(true);
    EXPECT_EQ(KeysText(), "keys: 3");
    // Starts with the box that was refused above, which shows that the refusal did not use it up.
    // Three more draws of 1 take the balance from 5 to 8.
    for (int i = 3; i < 6; ++i)
        boxes[i]->OnOpenBtn();
    EXPECT_EQ(SaveManager::Pieces_Dyson(), 8);
    EXPECT_EQ(KeysText(), "keys: 0");
    EXPECT_EQ(SaveManager::Keys(), 0) << "the wallet never goes below nothing";
}

TEST_F(BoxPanelTest, BoxPanel_AfterTheNinthBoxOnlyTheCloseButtonRemainsAndClosingIsAnnouncedOnce)
{
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        Show(1);
        for (int i = 0; i < BoxPanel::kBoxes; ++i) {
            // Three keys last for three boxes, so a video is needed at i = 3 and again at i = 6,
            // two for the nine boxes.
            if (DataManager::Instance().boxKeys == 0) {
                panel->OnAddKeysADBtn();
                heldVideo(true);
            }
            EXPECT_FALSE(boxes[i]->isOpen) << "every showing starts with closed boxes";
            boxes[i]->OnOpenBtn();
            EXPECT_EQ(panel->CloseButton->ActiveSelf(), i == BoxPanel::kBoxes - 1) << i;
        }
        EXPECT_FALSE(panel->KeysButton->ActiveSelf());
        EXPECT_FALSE(panel->NoButton->ActiveSelf());
        boxes[0]->OnOpenBtn();
        EXPECT_EQ(credits, 9 * (showing + 1)) << "an open box opens nothing twice";
        // Opening the last box does not announce the close by itself; the event comes with
        // OnCloseBtn, once per showing.
        EXPECT_EQ(closed, showing);
        panel->OnCloseBtn();
        EXPECT_EQ(closed, showing + 1);
    }
}

TEST_F(BoxPanelTest, BoxPanel_VideoEndingAfterTheCloseAddsNoKeysToTheNextShowing)
{
    // The first showing spends its three keys, asks for a video and closes before the answer. The
    // second starts with three keys and spends one, leaving 2; counting the late video would make
    // that 5.
    Show(1);
    for (int i = 0; i < 3; ++i)
        boxes[i]->OnOpenBtn();
    panel->OnAddKeysADBtn();
    panel->OnCloseBtn();
    Show(0);
    boxes[0]->OnOpenBtn();
    heldVideo(true);
    EXPECT_EQ(DataManager::Instance().boxKeys, 2) << "the late video belongs to the closed showing";
    EXPECT_EQ(KeysText(), "keys: 2");
}

TEST_F(BoxPanelTest, BoxPanel_SceneTeardownRaisesNoCloseEvent)
{
    Show(1);
    // Destroying the panel is not a close by the player, so no event goes out. The flag must still
    // be cleared, since it outlives the panel and the opener ignores landing keys while it is set.
    GameObject::Destroy(panelObject);
    engine.Step();
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(DataManager::Instance().IsOpenBoxPanel);
}

class BoxPanelOpenerTest : public PrizeFixture {
protected:
    BoxPanelOpenerTest()
    {
        opener = GameObject::Create("BoxPanelOpener")->AddComponent<BoxPanelOpener>();
        // Both hooks read fixture fields when they are called, so a test can change the answers
        // after the opener has been built.
        opener->isResultShown = [this] { return resultShown; };
        opener->openBoxPanel = [this] {
            asked.push_back("OpenBoxPanel");
            return boxPanelShows;
        };
        closing = EventUtil::Connect<EventEnum::CLOSE_BOX_PANEL>([this] { ++closed; });
    }

    // The wallet is set before the event is sent, so the opener finds the balance when it handles
    // the landing.
    void Land(TYPE kind, int walletKeys)
    {
        SaveManager::Keys(walletKeys);
        EventUtil::Send<EventEnum::FLY_REWARD_END>(kind);
    }

    BoxPanelOpener* opener = nullptr;
    bool resultShown = true;
    bool boxPanelShows = true;
    int closed = 0;
    EventConnection closing;
};

TEST_F(BoxPanelOpenerTest, BoxPanelOpener_KeysOfAWonGameOpenTheBoxesAfterTheyLanded)
{
    Land(TYPE::Keys, 2);
    EXPECT_TRUE(DataManager::Instance().IsOpenBoxPanel) << "taken at once so the result panel waits";
    EXPECT_TRUE(asked.empty());
    double opened = SecondsUntil([&] { return !asked.empty(); }, 2);
    EXPECT_NEAR(opened, BoxPanelOpener::kLandingPause, 0.05);
    EXPECT_EQ(asked, (std::vector<std::string> { "OpenBoxPanel" }));
    EXPECT_EQ(closed, 0);
}

TEST_F(BoxPanelOpenerTest, BoxPanelOpener_OtherLandingsOpenNothing)
{
    // Each row breaks one condition for opening: the landing is not keys, the wallet is empty, no
    // result is shown, or the boxes are already open.
    const struct {
        TYPE kind;
        int keys;
        bool result;
        bool alreadyOpen;
    } cases[] = { { TYPE::Gold, 2, true, false }, { TYPE::Keys, 0, true, false },
        { TYPE::Keys, 2, false, false }, { TYPE::Keys, 2, true, true } };
    for (auto c : cases) {
        resultShown = c.result;
        DataManager::Instance().IsOpenBoxPanel = c.alreadyOpen;
        Land(c.kind, c.keys);
        // One second is longer than the landing pause, so a delayed opening would have been logged
        // by now.
        engine.RunFor(1);
        EXPECT_TRUE(asked.empty()) << static_cast<int>(c.kind) << " keys " << c.keys << " result "
                                   << c.result;
        // A rejected landing must leave the flag as it found it, neither taking it nor releasing
        // one held by an open panel.
        EXPECT_EQ(DataManager::Instance().IsOpenBoxPanel, c.alreadyOpen);
    }
}

TEST_F(BoxPanelOpenerTest, BoxPanelOpener_APanelThatCannotShowLetsTheDealGoOn)
{
    // The opener has taken the flag by the time the hook reports failure. It must release it and
    // send the close event itself, or whatever waits for the boxes to close would go on waiting.
    boxPanelShows = false;
    Land(TYPE::Keys, 1);
    engine.RunFor(1);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(DataManager::Instance().IsOpenBoxPanel);
    EXPECT_EQ(closed, 1);
}

} // namespace
