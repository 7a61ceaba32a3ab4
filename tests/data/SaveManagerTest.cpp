/*
 * Checks the saved player values: their defaults, store keys, limits, flushes and events. A setter
 * writes to the store, flushes and then raises its event if it has one, and a getter reports what
 * is saved rather than what was asked for. A transaction gathers several writes into one flush and
 * holds back their events until the outcome is known. When a flush is refused the values return to
 * their saved state, and a notice for the player can be collected once. The fixture's in-memory
 * store lets the tests count flushes, make them fail and look at raw entries.
 */
#include "data/SaveManager.h"

#include "data/RewardLedger.h"
#include "tests/data/DataTestSupport.h"

#include <functional>
#include <optional>

namespace {

using datatest::DataTest;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SaveManagerTest : public DataTest { };

// Defaults are supplied at reading time and are not written back, which the empty store at the end
// confirms.
TEST_F(SaveManagerTest, SaveManager_FreshInstallReadsTheDefaults)
{
    EXPECT_EQ(SaveManager::HP(), 100);
    EXPECT_TRUE(SaveManager::MusicOn());
    EXPECT_TRUE(SaveManager::SoundOn());
    EXPECT_FALSE(SaveManager::PackB());
    EXPECT_FALSE(SaveManager::Get_Save_PackB());
    EXPECT_EQ(SaveManager::GetAutoComplete(), 1);
    EXPECT_EQ(SaveManager::EverydayTask(), "");
    EXPECT_EQ(SaveManager::BestReport(), R"({"stepTime":0,"stepNumber":0,"stepScore":0})");
    for (int balance : { SaveManager::Gold(), SaveManager::Cash(), SaveManager::GetAmazonTimes(),
             SaveManager::Keys(), SaveManager::Pieces_Sonytv(), SaveManager::Pieces_Rouge() })
        EXPECT_EQ(balance, 0);
    // Reading stores nothing.
    EXPECT_TRUE(store->Entries().empty());
}

// Describes one stored integer so that a single test can run the same checks on all the entries in
// the list below.
struct IntProperty {
    const char* key;
    std::function<int()> read;
    std::function<void(int)> write;
    // True if a negative value is stored as 0, false if it is stored unchanged.
    bool clamped;
    // The event a write must raise; when empty, a write must raise none.
    std::optional<EventEnum> event;
};

// The keys are written out because they do not all follow from the method names: FiveStar is
// stored under SO_Stats5. Renaming a key would leave the value in existing saves unread.
std::vector<IntProperty> IntProperties()
{
    using S = SaveManager;
    // Reader and writer share one name, and the pointer types of these parameters select the right
    // overload for each.
    auto p = [](const char* key, int (*read)(), void (*write)(int), bool clamped,
                 std::optional<EventEnum> event = std::nullopt) {
        return IntProperty { key, read, write, clamped, event };
    };
    return {
        p("SO_HeldUndoTimes_Key", &S::HeldUndoTimes, &S::HeldUndoTimes, true),
        p("SO_HeldPointHintTimes_Key", &S::HeldPointHintTimes, &S::HeldPointHintTimes, true),
        p("SO_FirstResult_Key", &S::FirstResult, &S::FirstResult, false),
        p("SO_HP_Key", &S::HP, &S::HP, true, EventEnum::UPDATE_HP),
        p("SO_Touch_Ballute_Key", &S::Touch_Ballute, &S::Touch_Ballute, true),
        p("SO_Pieces_Sonytv", &S::Pieces_Sonytv, &S::Pieces_Sonytv, true),
        p("SO_Pieces_Macbook", &S::Pieces_Macbook, &S::Pieces_Macbook, true),
        p("SO_Pieces_Lv", &S::Pieces_Lv, &S::Pieces_Lv, true),
        p("SO_Pieces_Samsung", &S::Pieces_Samsung, &S::Pieces_Samsung, true),
        p("SO_Pieces_Applepad", &S::Pieces_Applepad, &S::Pieces_Applepad, true),
        p("SO_Pieces_Dyson", &S::Pieces_Dyson, &S::Pieces_Dyson, true),
        p("SO_Pieces_Switch", &S::Pieces_Switch, &S::Pieces_Switch, true),
        p("SO_Pieces_Philips", &S::Pieces_Philips, &S::Pieces_Philips, true),
        p("SO_Pieces_Gbp100ml", &S::Pieces_Gbp100ml, &S::Pieces_Gbp100ml, true),
        p("SO_Pieces_Rouge", &S::Pieces_Rouge, &S::Pieces_Rouge, true),
        p("SO_LastDay", &S::LastDay, &S::LastDay, true),
        p("SO_TotalDay", &S::TotalDay, &S::TotalDay, true),
        p("SO_TotalScore", &S::TotalScore, &S::TotalScore, true),
        p("SO_TotalVideoAd", &S::TotalVideoAd, &S::TotalVideoAd, true),
        p("SO_Stats5", &S::FiveStar, &S::FiveStar, true),
        p("SO_Keys", &S::Keys, &S::Keys, true, EventEnum::UPDATE_KEYS),
        p("SO_Gold", &S::Gold, &S::Gold, true),
        p("SO_Cash", &S::Cash, &S::Cash, true, EventEnum::UPDATE_CASH),
        p("SO_FirstCash", &S::FirstCash, &S::FirstCash, true),
        p("SO_TotalPlayTimes_Key", &S::TotalPlayTimes, &S::TotalPlayTimes, false),
        p("SO_GetAmazonTimes", &S::GetAmazonTimes, &S::GetAmazonTimes, true),
        p("SO_GuidePanel_Key", &S::Guide, &S::Guide, false),
        p("SO_PrivacyPanel_Key", &S::Privacy, &S::Privacy, false),
    };
}

TEST_F(SaveManagerTest, SaveManager_EachIntegerWritesOnlyItsKeyFlushedBeforeItsEvent)
{
    for (const IntProperty& property : IntProperties()) {
        SCOPED_TRACE(property.key);
        // Flushing the deletion gives the pass an empty store with no unflushed changes, so the
        // entry count and the flush checks below see the effect of one write only.
        store->DeleteKey(property.key);
        store->Flush();
        std::vector<EventEnum> raised;
        std::vector<EventConnection> listening;
        // Listens to the whole range of events so that an unexpected one is caught too. An event
        // numbered after the last one named here would go unheard.
        for (int e = 0; e <= static_cast<int>(EventEnum::UPDATE_SELETE_SHOP_THEME_ITEM); ++e) {
            auto event = static_cast<EventEnum>(e);
            listening.push_back(EventUtil::ConnectAny(event, [&, event] {
                // The value is on disk before anyone hears of it.
                EXPECT_FALSE(store->HasUnflushedChanges());
                // Expects 0 because -3 is written and the properties that have an event are all
                // clamped. A property with an event but no clamping would fail here.
                EXPECT_EQ(property.read(), 0);
                raised.push_back(event);
            }));
        }
        int flushes = store->FlushCount();

        property.write(-3);

        EXPECT_EQ(store->FlushCount(), flushes + 1);
        EXPECT_FALSE(store->HasUnflushedChanges());
        // The fallback 12345 tells a missing key from a stored 0.
        EXPECT_EQ(store->GetInt(property.key, 12345), property.clamped ? 0 : -3);
        EXPECT_EQ(store->Entries().size(), 1u) << "a write touched another key";
        if (property.event) {
            EXPECT_EQ(raised, std::vector<EventEnum> { *property.event });
        } else {
            EXPECT_TRUE(raised.empty());
        }
        if (!property.clamped) {
            EXPECT_EQ(property.read(), -3);
        }
        // The handlers expect a value of 0, so they have to go before 41 is written.
        listening.clear();
        property.write(41);
        EXPECT_EQ(property.read(), 41);
        store->DeleteKey(property.key);
    }
}

// Writing an unchanged balance is not skipped. The first write comes before the counter is
// connected, so only the second is counted.
TEST_F(SaveManagerTest, SaveManager_SameCashStillWritesFlushesAndRaises)
{
    SaveManager::Cash(250);
    int& updates = Count(EventEnum::UPDATE_CASH);
    int flushes = store->FlushCount();
    SaveManager::Cash(250);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(store->FlushCount(), flushes + 1);
}

TEST_F(SaveManagerTest, SaveManager_SwitchesReadOnOnlyForOne)
{
    struct Case {
        const char* key;
        bool (*read)();
        void (*write)(bool);
        // What the switch reads when its key is missing: music and sound start on, PackB starts
        // off.
        bool absent;
    };
    for (const Case& c : { Case { "SO_MusicOn", &SaveManager::MusicOn, &SaveManager::MusicOn, true },
             Case { "SO_SoundOn", &SaveManager::SoundOn, &SaveManager::SoundOn, true },
             Case { "SO_PackB", &SaveManager::PackB, &SaveManager::PackB, false } }) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.read(), c.absent);
        // A stored 2 reads as off even for music and sound, so the default applies to a missing
        // key only and not to an odd value.
        store->SetInt(c.key, 2);
        EXPECT_FALSE(c.read());
        store->SetInt(c.key, 1);
        EXPECT_TRUE(c.read());
        c.write(false);
        // The fallback 9 shows that false is stored as an explicit 0 and that the key is not
        // removed.
        EXPECT_EQ(store->GetInt(c.key, 9), 0);
        c.write(true);
        EXPECT_EQ(store->GetInt(c.key, 9), 1);
        EXPECT_FALSE(store->HasUnflushedChanges());
    }
}

// The setter ignores its argument: passing 1 still stores 0, and the initial value of 1 does not
// come back through this call.
TEST_F(SaveManagerTest, SaveManager_AnyAutoCompleteWriteSpendsIt)
{
    SaveManager::GetAutoComplete(1);
    EXPECT_EQ(store->GetInt("AutoComplete", 9), 0);
    EXPECT_EQ(SaveManager::GetAutoComplete(), 0);
    EXPECT_FALSE(store->HasUnflushedChanges());
}

TEST_F(SaveManagerTest, SaveManager_TextsAreStoredExactlyAndAnEmptyBestReportReadsAsZeros)
{
    SaveManager::OpenCardList(R"(["1","3"])");
    SaveManager::OpenThemeList(R"(["1"])");
    SaveManager::EverydayTask(R"(["202435"])");
    SaveManager::Giveaways7Day("1710244800");
    EXPECT_EQ(store->GetString("SO_OpenCardList_Key"), R"(["1","3"])");
    EXPECT_EQ(store->GetString("SO_OpenThemeList_Key"), R"(["1"])");
    EXPECT_EQ(store->GetString("SO_EverydayTask_Key"), R"(["202435"])");
    EXPECT_EQ(store->GetString("SO_Giveaways7Day_Key"), "1710244800");

    // The zeros are put in when reading. The store keeps the text as it was written, and the
    // fallback "x" would reveal a missing key.
    SaveManager::BestReport("");
    EXPECT_EQ(SaveManager::BestReport(), R"({"stepTime":0,"stepNumber":0,"stepScore":0})");
    EXPECT_EQ(store->GetString("SO_BestReport", "x"), "");
    SaveManager::BestReport(R"({"stepTime":95,"stepNumber":120,"stepScore":300})");
    EXPECT_EQ(SaveManager::BestReport(), R"({"stepTime":95,"stepNumber":120,"stepScore":300})");
    EXPECT_FALSE(store->HasUnflushedChanges());
}

// Applying false neither writes the key nor switches the mode off again; only true has an effect,
// and only the first time.
TEST_F(SaveManagerTest, SaveManager_PackageModeSwitchesOnOnceAndStaysOn)
{
    SaveManager::ApplyPackBSetting(false);
    EXPECT_FALSE(SaveManager::Get_Save_PackB());
    EXPECT_FALSE(store->HasKey("SO_PackB"));

    SaveManager::ApplyPackBSetting(true);
    EXPECT_TRUE(SaveManager::Get_Save_PackB());
    int flushes = store->FlushCount();
    SaveManager::Set_Save_isPackB();
    EXPECT_EQ(store->FlushCount(), flushes) << "an already switched-on mode is not written again";
    SaveManager::ApplyPackBSetting(false);
    EXPECT_TRUE(SaveManager::Get_Save_PackB());

    // Changed outside these operations, the stored value rules.
    store->SetInt("SO_PackB", 0);
    EXPECT_FALSE(SaveManager::Get_Save_PackB());
}

TEST_F(SaveManagerTest, SaveManager_OutOfRangeStoredIntegersReadAsTheNearestGameValue)
{
    // 2^40 is beyond the int range and has to be limited. A plain cast would keep the low 32 bits,
    // which are all zero, and the player's gold would read as 0.
    store->SetInt("SO_Gold", int64_t(1) << 40);
    EXPECT_EQ(SaveManager::Gold(), 2147483647);
}

} // namespace

namespace {

TEST_F(SaveManagerTest, SaveManager_RefusedWriteIsNotShownAndThePlayerIsToldOnce)
{
    // The folder is set so that the notice can tell the player where the writes are failing.
    store->SetFolder("/home/player/.local/share/lucky-klondike");
    SaveManager::Cash(100);
    store->SetFlushFails(true);
    SaveManager::Cash(5100);
    SaveManager::Gold(7);
    SaveManager::BestReport(R"({"stepTime":1,"stepNumber":2,"stepScore":3})");
    // The refused 5100 is undone in memory as well, so the reader returns the last saved 100. The
    // gold and the best report had no saved value and read their defaults.
    EXPECT_EQ(SaveManager::Cash(), 100) << "the balance shown is the one on disk";
    EXPECT_EQ(SaveManager::Gold(), 0);
    EXPECT_EQ(SaveManager::BestReport(), SaveManager::kEmptyBestReport);
    EXPECT_FALSE(SaveManager::LastWriteSaved());

    auto notice = SaveManager::TakeStoreNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->find("/home/player/.local/share/lucky-klondike"), std::string::npos) << *notice;
    // Three writes were refused, yet there is one notice; taking it leaves nothing for a second
    // call.
    EXPECT_FALSE(SaveManager::TakeStoreNotice()) << "one message for one spell of refused writes";

    store->SetFlushFails(false);
    // A successful write ends the spell and brings no notice of its own. It also arms the next
    // one, so the refused write further down is reported again.
    SaveManager::Cash(200);
    EXPECT_EQ(SaveManager::Cash(), 200);
    EXPECT_TRUE(SaveManager::LastWriteSaved());
    EXPECT_FALSE(SaveManager::TakeStoreNotice());

    store->SetFlushFails(true);
    SaveManager::Gold(9);
    EXPECT_TRUE(SaveManager::TakeStoreNotice()) << "a new spell is told again";
}

// The report alone creates the notice, with no write needed, and it goes through the same call
// that hands out the notice for refused writes.
TEST_F(SaveManagerTest, SaveManager_DamagedStoreIsToldOnceNamingTheKeptCopy)
{
    SaveManager::ReportDamagedStore("/data/player.db.corrupt-2");
    auto notice = SaveManager::TakeStoreNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->find("player.db.corrupt-2"), std::string::npos) << *notice;
    EXPECT_NE(notice->find("damaged"), std::string::npos) << *notice;
    EXPECT_FALSE(SaveManager::TakeStoreNotice());
}

// What is written inside a transaction reaches the disk in one commit, its events after it; a
// refused commit leaves all of it unwritten and tells whoever waits for the verdict.
TEST_F(SaveManagerTest, SaveManager_TransactionIsOneCommitOrNothing)
{
    // The counter runs on through both passes, so each pass compares it with its own starting
    // value.
    int& keyEvents = Count(EventEnum::UPDATE_KEYS);
    // The saved pass comes first and leaves 100 gold, 1 key and 1 lv piece. The refused pass has
    // to end with the same numbers.
    for (bool refused : { false, true }) {
        SCOPED_TRACE(refused ? "refused" : "saved");
        store->SetFlushFails(refused);
        int flushes = store->FlushCount();
        std::vector<bool> verdicts;
        int eventsBefore = keyEvents;
        {
            SaveManager::Transaction outer;
            // Reading inside the transaction gives the current balance: 0 + 100 in the first pass
            // and 100 + 100 in the second, where the refusal takes it back to 100.
            SaveManager::Gold(SaveManager::Gold() + 100);
            SaveManager::Keys(SaveManager::Keys() + 1);
            EXPECT_EQ(keyEvents, eventsBefore) << "the event waits for the commit";
            {
                SaveManager::Transaction inner;
                (void)RewardLedger::PayPrize("lv", 1);
                // The inner commit returns true even in the pass where the disk refuses, because
                // nothing is flushed until the outer one commits. Its result does not show that
                // the prize was saved.
                EXPECT_TRUE(inner.Commit()) << "an inner transaction leaves the verdict to the outer";
            }
            // Registers a callback that runs once with the outcome of the outer commit, true for
            // saved and false for refused.
            SaveManager::Then([&](bool saved) { verdicts.push_back(saved); });
            EXPECT_EQ(store->FlushCount(), flushes);
            EXPECT_EQ(outer.Commit(), !refused);
        }
        // A refused flush is counted as well, so both passes show exactly one attempt.
        EXPECT_EQ(store->FlushCount(), flushes + 1);
        EXPECT_EQ(verdicts, std::vector<bool> { !refused });
        // The event is raised once after the commit whether it was saved or refused, so a listener
        // has to read the balance again and not assume that it changed.
        EXPECT_EQ(keyEvents, eventsBefore + 1);
        EXPECT_EQ(SaveManager::Gold(), 100);
        EXPECT_EQ(SaveManager::Keys(), 1);
        EXPECT_EQ(SaveManager::Pieces_Lv(), 1);
    }
}

} // namespace
