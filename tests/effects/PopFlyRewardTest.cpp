/*
 * Follows a reward from the call that starts it to the credited balance, using a real engine on an
 * in-memory store. A flight first saves the amount as pending, then spreads its icons from the
 * start to the gathering points, sends them one after another to their target, credits the balance
 * and raises the end event. The fixture records each event with the balances at that moment, so
 * the tests can check order as well as totals. Other cases interrupt this path through scene
 * teardown, killed tweens, a restart or a failing disk, and check that the reward is still paid
 * exactly once.
 */
#include "effects/PopFlyReward.h"

#include "data/EventUtil.h"
#include "data/RewardLedger.h"
#include "data/SaveManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vec3;

// A fly scene without canvases, so every position is a plain world point of the camera: gathering
// points on a row at y = 1, the balance icons and key slots along the top.
class PopFlyRewardTest : public ::testing::Test {
protected:
    // The store goes in before the ledger is reset and before any balance is read, because the
    // save data of these tests lives in it.
    PopFlyRewardTest()
    {
        auto memory = std::make_unique<engine::MemoryStore>();
        // Taken before the move below, which leaves memory empty. The engine's preferences own the
        // store from then on, and this pointer just looks at it.
        store = memory.get();
        engine::PlayerPrefs::Install(engine, std::move(memory));
        (void)engine::TweenRunner::Get();
        RewardLedger::ResetForTests();
        // Copies the balances inside the handler, which later shows whether the credit came before
        // the event.
        recording = EventUtil::Connect<EventEnum::FLY_REWARD_END>([this](TYPE kind) {
            events.push_back(kind);
            balancesAtEvent.push_back(Balances());
        });

        root = GameObject::Create("Effects");
        // Everything hangs under root, so destroying root takes the component, the icons and the
        // targets away together.
        auto target = [&](const char* name, Vec3 at) {
            GameObject* object = GameObject::Create(name, &root->transform());
            object->transform().SetPosition(at);
            return object;
        };
        tempQueue = target("TempQueue", {});
        pool = target("Pool", {});
        fly = root->AddComponent<PopFlyReward>();
        fly->TempQueue = tempQueue;
        fly->Pool = pool;
        fly->CashIcon = target("CashIcon", kCash);
        fly->AmazonTokenIcon = target("AmazonTokenIcon", kAmazon);
        fly->GoldIcon = target("GoldIcon", kGold);
        fly->KeyIcon1 = target("KeyIcon1", kKeySlots[0]);
        fly->KeyIcon2 = target("KeyIcon2", kKeySlots[1]);
        fly->KeyIcon3 = target("KeyIcon3", kKeySlots[2]);
        fly->iconSource = [this](TYPE) { return icon; };
        SetGatheringPoints(10);
    }

    void SetGatheringPoints(int count)
    {
        // A copy, since detaching a child changes the list being walked. The old points are
        // detached, not destroyed.
        std::vector<engine::Transform*> old = tempQueue->transform().Children();
        for (engine::Transform* child : old)
            child->SetParent(nullptr);
        for (int i = 0; i < count; ++i) {
            GameObject* point = GameObject::Create(std::to_string(i + 1), &tempQueue->transform());
            point->transform().SetPosition(GatheringPoint(i));
        }
    }
    // Ten points run from x = -4.5 to 4.5, one unit apart.
    static Vec3 GatheringPoint(int i) { return { -4.5f + static_cast<float>(i), 1, 0 }; }

    [[nodiscard]] std::vector<int> Balances() const
    {
        // The order is cash, Amazon tokens, gold, keys. Tests rely on it by position, as in index
        // 2 for gold.
        return { SaveManager::Cash(), SaveManager::GetAmazonTimes(), SaveManager::Gold(),
            SaveManager::Keys() };
    }
    [[nodiscard]] std::vector<GameObject*> Icons() const
    {
        std::vector<GameObject*> icons;
        for (engine::Transform* child : pool->transform().Children()) {
            // Leaves out destroyed icons, but still counts hidden ones that have arrived and await
            // removal.
            if (!child->gameObject().IsDestroyed())
                icons.push_back(&child->gameObject());
        }
        return icons;
    }

    static constexpr Vec3 kCash { 0, 8, 0 };
    static constexpr Vec3 kAmazon { 3, 8, 0 };
    static constexpr Vec3 kGold { -3, 8, 0 };
    static constexpr Vec3 kKeySlots[3] = { { 2, 7, 0 }, { 3, 7, 0 }, { 4, 7, 0 } };
    static constexpr Vec3 kStart { 1.5f, -2, 0 };

    engine::Engine engine;
    engine::MemoryStore* store = nullptr;
    std::shared_ptr<engine::Sprite> icon
        = engine::Sprites::FromTexture(engine::Sprites::WhiteTexture(), "icon");
    GameObject* root = nullptr;
    GameObject* tempQueue = nullptr;
    GameObject* pool = nullptr;
    PopFlyReward* fly = nullptr;
    std::vector<TYPE> events;
    std::vector<std::vector<int>> balancesAtEvent;
    // Declared last and so destroyed first, before the vectors its handler writes to.
    EventConnection recording;
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PopFlyRewardTest, FlyIcon_ThreeGoldSpreadLeaveApartAndCreditOnlyAfterTheLast)
{
    SaveManager::Gold(100);
    fly->FlyIcon(3, TYPE::Gold, kStart);

    std::vector<GameObject*> icons = Icons();
    ASSERT_EQ(icons.size(), 3u);
    for (GameObject* i : icons)
        ExpectNear(i->transform().Position(), kStart);

    // One frame to the end of the frame, 0.1 s of spreading: each icon rests on its own point.
    engine.RunFor(0.15);
    for (size_t i = 0; i < 3; ++i)
        ExpectNear(icons[i]->transform().Position(), GatheringPoint(static_cast<int>(i)));

    // Each icon is hidden when it reaches the gold icon; note the frame of each arrival.
    std::vector<engine::Ref<GameObject>> refs(icons.begin(), icons.end());
    // -1 marks an icon that has not arrived. An icon counts as gone when it is hidden or
    // destroyed, whichever is seen first.
    std::vector<int64_t> arrivals(3, -1);
    while (events.empty() && engine.frameCount < 200) {
        engine.Step();
        for (size_t i = 0; i < 3; ++i) {
            bool gone = !refs[i] || !refs[i]->ActiveSelf();
            if (gone && arrivals[i] < 0)
                arrivals[i] = engine.frameCount;
        }
        // Skipped in the frame of the last arrival, because the credit belongs to that same frame.
        if (arrivals[2] < 0) {
            EXPECT_EQ(SaveManager::Gold(), 100) << "credited before the last icon arrived";
        }
    }
    ASSERT_EQ(events, std::vector<TYPE> { TYPE::Gold });
    EXPECT_EQ(balancesAtEvent[0][2], 103) << "the wallet is credited before the event";
    EXPECT_EQ(SaveManager::Gold(), 103);
    // 0.2 s apart at 60 frames a second.
    EXPECT_EQ(arrivals[1] - arrivals[0], 12);
    EXPECT_EQ(arrivals[2] - arrivals[1], 12);
    // The loop stopped at the event's frame, so this shows that the last landing and the event
    // share one frame.
    EXPECT_EQ(arrivals[2], engine.frameCount);
    // About 0.1 s to spread and 0.2 x 3 + 0.2 s to arrive.
    EXPECT_NEAR(static_cast<double>(engine.frameCount) / 60, 0.1 + 0.8, 0.05);

    engine.Step();
    EXPECT_TRUE(Icons().empty());
    engine.RunFor(1);
    EXPECT_TRUE(fly->Flights().empty());
    EXPECT_EQ(SaveManager::Gold(), 103);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(PopFlyRewardTest, FlyIcon_CashFliesOneIconPerGatheringPointAndCreditsTheWholeAmount)
{
    // The icon count is capped by the ten gathering points, but the amount is not: 50 is credited
    // in one go with the last icon.
    fly->FlyIcon(50, TYPE::Cash, kStart);
    EXPECT_EQ(Icons().size(), 10u);
    ExpectNear(fly->Flights().at(0)->flyTargetWorldPos, kCash);

    // The last of ten icons leaves after 0.1 + 0.2 x 10 s and lands 0.2 s later.
    engine.RunFor(0.1 + 0.2 * 10);
    EXPECT_EQ(SaveManager::Cash(), 0);
    engine.RunFor(0.5);
    EXPECT_EQ(SaveManager::Cash(), 50);
    EXPECT_EQ(events, std::vector<TYPE> { TYPE::Cash });
}

TEST_F(PopFlyRewardTest, FlyIcon_AmazonTokensGoToTheirOwnBalance)
{
    fly->FlyIcon(2, TYPE::AmazonToken, kStart);
    ExpectNear(fly->Flights().at(0)->flyTargetWorldPos, kAmazon);
    engine.RunFor(2);
    EXPECT_EQ(Balances(), (std::vector<int> { 0, 2, 0, 0 }));
    EXPECT_EQ(events, std::vector<TYPE> { TYPE::AmazonToken });
}

TEST_F(PopFlyRewardTest, FlyIcon_KeysFlyOneIconToTheNextFreeSlotAndCreditTheAmount)
{
    struct Case {
        int stored;
        Vec3 slot;
    };
    // The stored count picks the slot: 0, 1 and 2 take the three slots in turn. With 5 stored no
    // slot is free, and the target falls back to the world origin.
    const Case cases[] = { { 0, kKeySlots[0] }, { 1, kKeySlots[1] }, { 2, kKeySlots[2] }, { 5, {} } };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored keys " + std::to_string(c.stored));
        SaveManager::Keys(c.stored);
        events.clear();
        // One icon stands for both keys, so the credit must come from the amount and not from the
        // number of icons.
        fly->FlyIcon(2, TYPE::Keys, kStart);
        EXPECT_EQ(Icons().size(), 1u);
        ASSERT_EQ(fly->Flights().size(), 1u);
        ExpectNear(fly->Flights()[0]->flyTargetWorldPos, c.slot);
        engine.RunFor(1);
        EXPECT_EQ(SaveManager::Keys(), c.stored + 2);
        EXPECT_EQ(events, std::vector<TYPE> { TYPE::Keys });
        engine.Step();
    }
}

TEST_F(PopFlyRewardTest, FlyKeys_FliesOneIconPerKeyAndCreditsThem)
{
    // In contrast to FlyIcon with keys, the icons here match the amount.
    fly->FlyKeys(3, kStart);
    EXPECT_EQ(Icons().size(), 3u);
    engine.RunFor(2);
    EXPECT_EQ(SaveManager::Keys(), 3);
    EXPECT_EQ(events, std::vector<TYPE> { TYPE::Keys });
}

TEST_F(PopFlyRewardTest, FlyIcon_OverlappingFliesEachCreditTheirOwnAmountOnceWithTheirOwnEvent)
{
    SaveManager::Keys(1);
    fly->FlyIcon(3, TYPE::Gold, kStart);
    engine.RunFrames(20); // the gold icons are on their way
    fly->FlyIcon(5000, TYPE::Cash, {});
    fly->FlyIcon(1, TYPE::Keys, kStart);
    fly->FlyIcon(1, TYPE::Keys, kStart);
    ASSERT_EQ(fly->Flights().size(), 4u);
    // The second key fly heads for the slot after the one the first is filling.
    ExpectNear(fly->Flights()[2]->flyTargetWorldPos, kKeySlots[1]);
    // Keys still in flight count as taken: one stored key gives slot index 1, and one stored plus
    // one flying gives index 2.
    ExpectNear(fly->Flights()[3]->flyTargetWorldPos, kKeySlots[2]);
    EXPECT_EQ(Icons().size(), 3u + 10u + 1u + 1u);

    // A flight of n icons takes about 0.1 + 0.2 x n + 0.2 s. Gold left at 0 s and lands near 0.9
    // s. The others left at frame 20, about 0.33 s, so the keys land near 0.83 s and the cash near
    // 2.63 s.
    engine.RunFor(4);
    EXPECT_EQ(Balances(), (std::vector<int> { 5000, 0, 3, 3 }));
    // A one-icon key fly is short, so both land before the gold that left first.
    EXPECT_EQ(events, (std::vector<TYPE> { TYPE::Keys, TYPE::Keys, TYPE::Gold, TYPE::Cash }));
    EXPECT_TRUE(Icons().empty());
}

TEST_F(PopFlyRewardTest, FlyIcon_FlyStartedFromTheEndEventOfAnotherIsPaidToo)
{
    // The result panel may ask for the next reward while the bus tells it about the last one.
    auto chain = EventUtil::Connect<EventEnum::FLY_REWARD_END>([this](TYPE kind) {
        // Reacting to gold alone ends the chain, as the cash flight's own event would otherwise
        // start another one.
        if (kind == TYPE::Gold)
            fly->FlyIcon(7, TYPE::Cash, kStart);
    });
    fly->FlyIcon(2, TYPE::Gold, kStart);
    engine.RunFor(4);
    EXPECT_EQ(Balances(), (std::vector<int> { 7, 0, 2, 0 }));
    EXPECT_EQ(events, (std::vector<TYPE> { TYPE::Gold, TYPE::Cash }));
}

TEST_F(PopFlyRewardTest, FlyIcon_NothingToPayShowsNothingAndRaisesNothing)
{
    // Zero and a negative amount must both be ignored, by either entry point.
    for (int num : { 0, -5 }) {
        fly->FlyIcon(num, TYPE::Gold, kStart);
        fly->FlyKeys(num, kStart);
    }
    EXPECT_TRUE(Icons().empty());
    engine.RunFor(2);
    EXPECT_EQ(Balances(), (std::vector<int> { 0, 0, 0, 0 }));
    EXPECT_TRUE(events.empty());
}

TEST_F(PopFlyRewardTest, FlyIcon_SceneWithoutPictureOrPointsStillPaysAtOnce)
{
    // A wiring mistake must not swallow what the player won, nor leave the result panel waiting.
    fly->iconSource = [](TYPE) { return std::shared_ptr<engine::Sprite>(); };
    fly->FlyIcon(4, TYPE::Gold, kStart);
    fly->iconSource = [this](TYPE) { return icon; };
    SetGatheringPoints(0);
    fly->FlyIcon(6, TYPE::Cash, kStart);

    // No frame has been stepped since the calls, so both the credit and the event must have
    // happened inside them.
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(Balances(), (std::vector<int> { 6, 0, 4, 0 }));
    EXPECT_EQ(events, (std::vector<TYPE> { TYPE::Gold, TYPE::Cash }));
}

TEST_F(PopFlyRewardTest, FlyIcon_CutShortBySceneTeardownStillCreditsWithoutTheEvent)
{
    fly->FlyIcon(3, TYPE::Gold, kStart);
    // About a third of a second in, well before the landing near 0.9 s, so the flight is still
    // open when its scene goes.
    engine.RunFrames(20);
    GameObject::Destroy(root);
    engine.Step();
    EXPECT_EQ(SaveManager::Gold(), 3);
    EXPECT_TRUE(events.empty()) << "the listeners belong to the scene that is going away";
    engine.RunFor(2);
    // Running on shows that the teardown credit is not followed by a second one.
    EXPECT_EQ(SaveManager::Gold(), 3);
    EXPECT_FALSE(PopFlyReward::Instance);
}

TEST_F(PopFlyRewardTest, FlyIcon_IconsWhoseTweensWereKilledStillEndTheFly)
{
    fly->FlyIcon(3, TYPE::Gold, kStart);
    // Half a second in, the later icons are still on their way. With their tweens gone, the flight
    // has to finish without hearing that a movement ended.
    engine.RunFrames(30);
    engine::Tweens::KillAll();
    engine.RunFor(2);
    EXPECT_EQ(SaveManager::Gold(), 3);
    EXPECT_EQ(events, std::vector<TYPE> { TYPE::Gold });
    EXPECT_TRUE(Icons().empty());
}

TEST_F(PopFlyRewardTest, FlyIcon_BalanceNearTheTopStopsAtTheLargestAmount)
{
    // One below the 32-bit limit of 2147483647. Adding 3 would overflow, so the credit has to stop
    // at the limit instead of wrapping to a negative balance.
    SaveManager::Gold(std::numeric_limits<int32_t>::max() - 1);
    fly->FlyIcon(3, TYPE::Gold, kStart);
    engine.RunFor(2);
    EXPECT_EQ(SaveManager::Gold(), std::numeric_limits<int32_t>::max());
}

TEST_F(PopFlyRewardTest, FlyIconOrCredit_UsesTheRegisteredFlyOrPaysAtOnceWithoutOne)
{
    EXPECT_EQ(PopFlyReward::Instance.get(), fly);
    PopFlyReward::FlyIconOrCredit(3, TYPE::Gold, kStart);
    EXPECT_EQ(Icons().size(), 3u);
    // With a component registered the static call starts a normal flight, so nothing is credited
    // yet.
    EXPECT_EQ(SaveManager::Gold(), 0);

    // Ends the gold flight and unregisters the component, which forces the next call to pay
    // directly.
    GameObject::Destroy(root);
    engine.Step();
    events.clear();
    PopFlyReward::FlyIconOrCredit(5000, TYPE::Cash, {});
    EXPECT_EQ(SaveManager::Cash(), 5000);
    EXPECT_EQ(events, std::vector<TYPE> { TYPE::Cash });
}

TEST_F(PopFlyRewardTest, Instance_FirstLiveFlyStaysRegistered)
{
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<PopFlyReward>();
    EXPECT_EQ(PopFlyReward::Instance.get(), fly);

    // A new deal: the old scene's fly is gone, the next one built registers.
    GameObject::Destroy(root);
    GameObject::Destroy(second);
    engine.Step();
    auto* next = GameObject::Create("Next")->AddComponent<PopFlyReward>();
    EXPECT_EQ(PopFlyReward::Instance.get(), next);
}

} // namespace

namespace {

TEST_F(PopFlyRewardTest, FlyIcon_RewardIsSavedBeforeTheIconsMoveSoAKillCannotLoseIt)
{
    fly->FlyIcon(5000, TYPE::Cash, kStart);
    EXPECT_TRUE(store->HasKey("SO_PendingCredits"));
    // Having the pending entry in memory is not enough: it must already be flushed when the call
    // returns, before any frame runs.
    EXPECT_FALSE(store->HasUnflushedChanges());
    engine.RunFrames(30);
    EXPECT_EQ(SaveManager::Cash(), 0) << "the labels still count up when the icons land";

    // The game dies mid-fly and starts again on the same store: the reward is paid there...
    RewardLedger::ResetForTests();
    // The reset drops what the ledger holds in memory, as a restart would, so this payment can
    // come from the stored entry alone. It also clears that entry, which keeps the old flight from
    // paying again.
    RewardLedger::SettleAll();
    EXPECT_EQ(SaveManager::Cash(), 5000);
    // ...and the fly of the dead game, had it landed after all, pays nothing more.
    engine.RunFor(3);
    EXPECT_EQ(events, std::vector<TYPE> { TYPE::Cash });
    EXPECT_EQ(SaveManager::Cash(), 5000);
    EXPECT_FALSE(store->HasKey("SO_PendingCredits"));
}

TEST_F(PopFlyRewardTest, FlyIcon_LandingTheDiskRefusesIsPaidOnceTheDiskTakesItAgain)
{
    fly->FlyIcon(3, TYPE::Gold, kStart);
    // Set after the flight has begun, so the pending entry is already on disk and just the
    // landing's write fails.
    store->SetFlushFails(true);
    engine.RunFor(2);
    EXPECT_EQ(events, std::vector<TYPE> { TYPE::Gold }) << "whoever waits for the landing goes on";
    EXPECT_EQ(SaveManager::Gold(), 0) << "nothing unsaved is shown";
    EXPECT_TRUE(store->HasKey("SO_PendingCredits"));

    // Six more seconds with the disk still refusing: the balance stays unpaid, and the event has
    // already gone out.
    engine.RunFor(6);
    EXPECT_EQ(SaveManager::Gold(), 0);
    store->SetFlushFails(false);
    // No further call is made here, so the payment has to come from a retry that runs by itself
    // within these six seconds.
    engine.RunFor(6);
    EXPECT_EQ(SaveManager::Gold(), 3);
    EXPECT_FALSE(store->HasKey("SO_PendingCredits"));
    // Another six seconds would let a leftover retry show itself as a second credit.
    engine.RunFor(6);
    EXPECT_EQ(SaveManager::Gold(), 3);
}

} // namespace
