/*
 * Reads and writes the game's saved values in a key-value store and flushes the store after a
 * write. While a Transaction is open the flush is put off, and the outermost Commit makes one
 * flush for everything written since it began. Callbacks given to Then and the events of changed
 * balances wait for that same moment, callbacks first. A refused flush is logged and may queue a
 * notice, which the game collects through TakeStoreNotice.
 */
#include "data/SaveManager.h"

#include "data/EventUtil.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoredCount.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fmt/format.h>
#include <limits>
#include <utility>
#include <vector>

namespace {

engine::KeyValueStore& Store()
{
    return engine::PlayerPrefs::Store();
}

constexpr std::string_view kPendingCreditsKey = "SO_PendingCredits";

struct SaveState {
    // The result of the last real flush; a write inside an open transaction leaves it as it was.
    bool lastSaved = true;
    // Set from the first refused write until one is saved again, so the player is told once.
    bool failing = false;
    // Messages for the player, oldest first.
    std::deque<std::string> notices;

    // The open transactions: their writes wait for the outermost one's flush, and so do the events
    // and the callbacks that depend on its verdict.
    int openTransactions = 0;
    // Taken from the outermost transaction; when true, a refused flush queues no notice.
    bool callerTells = false;
    // The key of the first write since the outermost transaction began. It names the write in the
    // log, and while it is empty there is nothing to flush.
    std::string firstKey;
    // Holds an event at most once, in the order the events were first raised.
    std::vector<void (*)()> heldEvents;
    // Run in the order they were added, each with the flush's result.
    std::vector<std::function<void(bool)>> then;
};

SaveState& State()
{
    static SaveState state;
    return state;
}

// The store keeps 64-bit integers; the game's values are 32-bit, so a value edited out of range
// reads as the nearest one the game can hold.
int ReadInt(std::string_view key, int defaultValue)
{
    // A stored 3000000000, for example, comes back as 2147483647.
    int64_t value = Store().GetInt(key, defaultValue);
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A balance or a counter: never negative, whatever an edit of the file left there.
int ReadCount(std::string_view key, int defaultValue)
{
    return static_cast<int>(engine::ReadStoredCount(Store(), key, defaultValue));
}

bool ReadBool(std::string_view key, bool defaultValue)
{
    // Only a stored 1 counts as true; a 2 reads as false even when the default is true.
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

// Flushes at once and records the result in lastSaved. The key serves only the log line, since the
// flush itself takes none.
bool FlushNow(std::string_view key, bool tellPlayer)
{
    SaveState& state = State();
    state.lastSaved = Store().Flush();
    if (state.lastSaved) {
        state.failing = false;
        return true;
    }
    engine::Log::Error("The store could not save \"{}\"", key);
    // The flag is set only together with a notice. A refusal that the caller reports itself
    // therefore does not use up the player's one message, and the next refused write can still
    // queue it.
    if (!state.failing && tellPlayer) {
        state.failing = true;
        std::string folder = Store().Folder().string();
        state.notices.push_back(fmt::format("The game cannot save{}: the disk refuses to write. Your rewards "
                                            "are kept and saved as soon as it can.",
            folder.empty() ? std::string() : " in " + folder));
    }
    return false;
}

// Inside a transaction the write waits for its commit.
bool Flush(std::string_view key)
{
    SaveState& state = State();
    if (state.openTransactions > 0) {
        if (state.firstKey.empty())
            state.firstKey = key;
        // True means only that the write was accepted; the disk's answer comes from the outermost
        // Commit or through Then.
        return true;
    }
    return FlushNow(key, true);
}

// A balance's event, raised now or when the open transaction ends.
void Notify(void (*announce)())
{
    SaveState& state = State();
    if (state.openTransactions == 0) {
        announce();
        return;
    }
    // Two Cash writes in one transaction raise UPDATE_CASH once, after the flush, when the final
    // value can be read.
    if (std::find(state.heldEvents.begin(), state.heldEvents.end(), announce) == state.heldEvents.end())
        state.heldEvents.push_back(announce);
}

bool WriteInt(std::string_view key, int value)
{
    Store().SetInt(key, value);
    return Flush(key);
}

bool WriteNotNegative(std::string_view key, int value)
{
    // A value of -5 is stored as 0.
    return WriteInt(key, std::max(0, value));
}

void WriteBool(std::string_view key, bool value)
{
    WriteInt(key, value ? 1 : 0);
}

void WriteText(std::string_view key, std::string_view value)
{
    Store().SetString(key, value);
    Flush(key);
}

} // namespace

SaveManager::Transaction::Transaction(Refusal refusal)
{
    SaveState& state = State();
    // The count is tested before it goes up, so only the outermost transaction decides who tells
    // the player; an inner one's choice is ignored.
    if (state.openTransactions++ == 0)
        state.callerTells = refusal == Refusal::CallerTells;
}

// Leaving the scope commits as well, so an early return keeps the writes made so far. After an
// explicit Commit this does nothing.
SaveManager::Transaction::~Transaction()
{
    (void)Commit();
}

bool SaveManager::Transaction::Commit()
{
    // A second call must not lower the count again, or it would close a transaction still open
    // around this one.
    if (done)
        return saved;
    done = true;
    SaveState& state = State();
    // An inner commit reports true before anything reaches the disk; its writes, events and
    // callbacks wait for the outer one.
    if (--state.openTransactions > 0)
        return true;
    // Taking the key also clears it, so the next transaction starts with nothing recorded.
    std::string key = std::exchange(state.firstKey, {});
    // Nothing written (a purchase turned down for its price) needs no trip to the disk.
    saved = key.empty() || FlushNow(key, !state.callerTells);
    // Taken first: a callback or a handler may begin a transaction of its own.
    auto then = std::exchange(state.then, {});
    auto events = std::exchange(state.heldEvents, {});
    // Callbacks come before events so that handlers find their work done: RewardLedger, for one,
    // removes paid entries from its memory in such a callback. The count is already zero, so a
    // plain write made in here flushes at once.
    for (auto& callback : then)
        callback(saved);
    // Raised either way: after a refusal the labels read back what the disk holds.
    for (auto announce : events)
        announce();
    return saved;
}

// Runs the callback once the result of the writes is known. Outside a transaction that is
// immediately, before this returns, with the result of the last flush, so call it right after the
// write it is about.
void SaveManager::Then(std::function<void(bool saved)> done)
{
    SaveState& state = State();
    if (state.openTransactions > 0)
        state.then.push_back(std::move(done));
    else
        done(state.lastSaved);
}

// Here and below, the overload without a parameter reads and the one with a parameter writes.
std::string SaveManager::OpenThemeList()
{
    return Store().GetString("SO_OpenThemeList_Key");
}
void SaveManager::OpenThemeList(std::string_view value)
{
    WriteText("SO_OpenThemeList_Key", value);
}

std::string SaveManager::OpenCardList()
{
    return Store().GetString("SO_OpenCardList_Key");
}
void SaveManager::OpenCardList(std::string_view value)
{
    WriteText("SO_OpenCardList_Key", value);
}

int SaveManager::HeldUndoTimes()
{
    return ReadCount("SO_HeldUndoTimes_Key", 0);
}
void SaveManager::HeldUndoTimes(int value)
{
    WriteNotNegative("SO_HeldUndoTimes_Key", value);
}

int SaveManager::HeldPointHintTimes()
{
    return ReadCount("SO_HeldPointHintTimes_Key", 0);
}
void SaveManager::HeldPointHintTimes(int value)
{
    WriteNotNegative("SO_HeldPointHintTimes_Key", value);
}

std::string SaveManager::EverydayTask()
{
    return Store().GetString("SO_EverydayTask_Key", "");
}
void SaveManager::EverydayTask(std::string_view value)
{
    WriteText("SO_EverydayTask_Key", value);
}

// Read and written without the floor at zero that the counters have, so a negative value survives.
int SaveManager::FirstResult()
{
    return ReadInt("SO_FirstResult_Key", 0);
}
void SaveManager::FirstResult(int value)
{
    WriteInt("SO_FirstResult_Key", value);
}

std::string SaveManager::Giveaways7Day()
{
    return Store().GetString("SO_Giveaways7Day_Key");
}
void SaveManager::Giveaways7Day(std::string_view value)
{
    WriteText("SO_Giveaways7Day_Key", value);
}

// The default is 100, where the other counts read through ReadCount default to 0.
int SaveManager::HP()
{
    return ReadCount("SO_HP_Key", 100);
}
void SaveManager::HP(int value)
{
    WriteNotNegative("SO_HP_Key", value);
    // Raised after the write, so a handler that reads HP gets the new value. The event carries
    // nothing, which makes this the Send overload without parameters that Notify can hold as a
    // plain function pointer.
    Notify(&EventUtil::Send<EventEnum::UPDATE_HP>);
}

int SaveManager::Touch_Ballute()
{
    return ReadCount("SO_Touch_Ballute_Key", 0);
}
void SaveManager::Touch_Ballute(int value)
{
    WriteNotNegative("SO_Touch_Ballute_Key", value);
}

// The table in PrizeCounter points at this pair and the nine pairs after it, so their signatures
// must stay int() and void(int).
int SaveManager::Pieces_Sonytv()
{
    return ReadCount("SO_Pieces_Sonytv", 0);
}
void SaveManager::Pieces_Sonytv(int value)
{
    WriteNotNegative("SO_Pieces_Sonytv", value);
}
int SaveManager::Pieces_Macbook()
{
    return ReadCount("SO_Pieces_Macbook", 0);
}
void SaveManager::Pieces_Macbook(int value)
{
    WriteNotNegative("SO_Pieces_Macbook", value);
}
int SaveManager::Pieces_Lv()
{
    return ReadCount("SO_Pieces_Lv", 0);
}
void SaveManager::Pieces_Lv(int value)
{
    WriteNotNegative("SO_Pieces_Lv", value);
}
int SaveManager::Pieces_Samsung()
{
    return ReadCount("SO_Pieces_Samsung", 0);
}
void SaveManager::Pieces_Samsung(int value)
{
    WriteNotNegative("SO_Pieces_Samsung", value);
}
int SaveManager::Pieces_Applepad()
{
    return ReadCount("SO_Pieces_Applepad", 0);
}
void SaveManager::Pieces_Applepad(int value)
{
    WriteNotNegative("SO_Pieces_Applepad", value);
}
int SaveManager::Pieces_Dyson()
{
    return ReadCount("SO_Pieces_Dyson", 0);
}
void SaveManager::Pieces_Dyson(int value)
{
    WriteNotNegative("SO_Pieces_Dyson", value);
}
int SaveManager::Pieces_Switch()
{
    return ReadCount("SO_Pieces_Switch", 0);
}
void SaveManager::Pieces_Switch(int value)
{
    WriteNotNegative("SO_Pieces_Switch", value);
}
int SaveManager::Pieces_Philips()
{
    return ReadCount("SO_Pieces_Philips", 0);
}
void SaveManager::Pieces_Philips(int value)
{
    WriteNotNegative("SO_Pieces_Philips", value);
}
int SaveManager::Pieces_Gbp100ml()
{
    return ReadCount("SO_Pieces_Gbp100ml", 0);
}
void SaveManager::Pieces_Gbp100ml(int value)
{
    WriteNotNegative("SO_Pieces_Gbp100ml", value);
}
int SaveManager::Pieces_Rouge()
{
    return ReadCount("SO_Pieces_Rouge", 0);
}
void SaveManager::Pieces_Rouge(int value)
{
    WriteNotNegative("SO_Pieces_Rouge", value);
}

int SaveManager::LastDay()
{
    return ReadCount("SO_LastDay", 0);
}
void SaveManager::LastDay(int value)
{
    WriteNotNegative("SO_LastDay", value);
}

int SaveManager::TotalDay()
{
    return ReadCount("SO_TotalDay", 0);
}
void SaveManager::TotalDay(int value)
{
    WriteNotNegative("SO_TotalDay", value);
}

int SaveManager::TotalScore()
{
    return ReadCount("SO_TotalScore", 0);
}
void SaveManager::TotalScore(int value)
{
    WriteNotNegative("SO_TotalScore", value);
}

int SaveManager::TotalVideoAd()
{
    return ReadCount("SO_TotalVideoAd", 0);
}
void SaveManager::TotalVideoAd(int value)
{
    WriteNotNegative("SO_TotalVideoAd", value);
}

// The stored key does not follow the method's name; changing it would leave existing saves' counts
// unread.
int SaveManager::FiveStar()
{
    return ReadCount("SO_Stats5", 0);
}
void SaveManager::FiveStar(int value)
{
    WriteNotNegative("SO_Stats5", value);
}

int SaveManager::Keys()
{
    return ReadCount("SO_Keys", 0);
}
void SaveManager::Keys(int value)
{
    WriteNotNegative("SO_Keys", value);
    Notify(&EventUtil::Send<EventEnum::UPDATE_KEYS>);
}

int SaveManager::Gold()
{
    return ReadCount("SO_Gold", 0);
}
// Raises no event, unlike the setters of Keys and Cash.
void SaveManager::Gold(int value)
{
    WriteNotNegative("SO_Gold", value);
}

// Counted in cents, the unit RewardItem uses for cash, so AddToBalance adds a reward's amount
// without converting it.
int SaveManager::Cash()
{
    return ReadCount("SO_Cash", 0);
}
void SaveManager::Cash(int value)
{
    WriteNotNegative("SO_Cash", value);
    Notify(&EventUtil::Send<EventEnum::UPDATE_CASH>);
}

int SaveManager::FirstCash()
{
    return ReadCount("SO_FirstCash", 0);
}
void SaveManager::FirstCash(int value)
{
    WriteNotNegative("SO_FirstCash", value);
}

bool SaveManager::MusicOn()
{
    return ReadBool("SO_MusicOn", true);
}
void SaveManager::MusicOn(bool value)
{
    WriteBool("SO_MusicOn", value);
}

bool SaveManager::SoundOn()
{
    return ReadBool("SO_SoundOn", true);
}
void SaveManager::SoundOn(bool value)
{
    WriteBool("SO_SoundOn", value);
}

bool SaveManager::PackB()
{
    return ReadBool("SO_PackB", false);
}
void SaveManager::PackB(bool value)
{
    WriteBool("SO_PackB", value);
}

int SaveManager::TotalPlayTimes()
{
    return ReadInt("SO_TotalPlayTimes_Key", 0);
}
void SaveManager::TotalPlayTimes(int value)
{
    WriteInt("SO_TotalPlayTimes_Key", value);
}

int SaveManager::GetAmazonTimes()
{
    return ReadCount("SO_GetAmazonTimes", 0);
}
void SaveManager::GetAmazonTimes(int value)
{
    WriteNotNegative("SO_GetAmazonTimes", value);
}

std::string SaveManager::BestReport()
{
    std::string text = Store().GetString("SO_BestReport");
    // The replacement happens only on reading; nothing is written back to the store.
    return text.empty() ? std::string(kEmptyBestReport) : text;
}
void SaveManager::BestReport(std::string_view value)
{
    WriteText("SO_BestReport", value);
}

int SaveManager::Guide()
{
    return ReadInt("SO_GuidePanel_Key", 0);
}
void SaveManager::Guide(int value)
{
    WriteInt("SO_GuidePanel_Key", value);
}

int SaveManager::Privacy()
{
    return ReadInt("SO_PrivacyPanel_Key", 0);
}
void SaveManager::Privacy(int value)
{
    WriteInt("SO_PrivacyPanel_Key", value);
}

int SaveManager::GetAutoComplete()
{
    return ReadInt("AutoComplete", 1);
}
// The argument is ignored: a call stores 0, whatever is passed, while a store without the key
// reads as 1.
void SaveManager::GetAutoComplete(int /*value*/)
{
    WriteInt("AutoComplete", 0);
}

bool SaveManager::Get_Save_PackB()
{
    return PackB();
}

// Works in one direction: once the flag is set, further calls neither write nor log.
void SaveManager::Set_Save_isPackB()
{
    if (PackB())
        return;
    PackB(true);
    engine::Log::Info("setpackageB");
}

// False leaves the stored flag alone instead of clearing it, so this setting can turn PackB on but
// not off.
void SaveManager::ApplyPackBSetting(bool packB)
{
    if (packB)
        Set_Save_isPackB();
}

// The text is the JSON list that RewardLedger writes and parses; empty means no stored reward is
// waiting.
std::string SaveManager::PendingCredits()
{
    return Store().GetString(kPendingCreditsKey);
}
void SaveManager::PendingCredits(std::string_view value)
{
    // An empty list leaves no key behind, so a settled game's store looks as it always did.
    if (value.empty())
        Store().DeleteKey(kPendingCreditsKey);
    else
        Store().SetString(kPendingCreditsKey, value);
    // Removing the key is a change that needs saving too. When RewardLedger pays, its open
    // transaction delays this flush, so the shortened list and the raised balances go to the disk
    // together.
    Flush(kPendingCreditsKey);
}

// Adds num to the balance the type stands for and keeps the result between 0 and 2147483647. False
// means the type has no balance and nothing was written; true does not say that the disk took the
// write.
bool SaveManager::AddToBalance(TYPE type, int32_t num)
{
    // The member types select the getter and the setter from each overloaded pair.
    struct Balance {
        int (*get)();
        void (*set)(int);
    };
    // Indexed by TYPE: Cash, AmazonToken, Gold, Keys. The setters raise the balances' own events.
    static const Balance kBalances[] = {
        { &SaveManager::Cash, &SaveManager::Cash },
        { &SaveManager::GetAmazonTimes, &SaveManager::GetAmazonTimes },
        { &SaveManager::Gold, &SaveManager::Gold },
        { &SaveManager::Keys, &SaveManager::Keys },
    };
    // A negative type becomes a huge unsigned number, so the single comparison below refuses
    // values past either end of the table.
    auto index = static_cast<size_t>(type);
    if (index >= std::size(kBalances))
        return false;
    const Balance& balance = kBalances[index];
    // Widened before adding: 2147483000 plus 1000 is 2147484000, too much for an int, and is
    // stored as 2147483647.
    int64_t total = static_cast<int64_t>(balance.get()) + num;
    balance.set(static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max())));
    return true;
}

// Inside an open transaction this still describes an earlier flush; there, use Then or the result
// of the outermost Commit.
bool SaveManager::LastWriteSaved()
{
    return State().lastSaved;
}

// Hands over one notice a call, oldest first; call it until it returns nullopt to empty the queue.
std::optional<std::string> SaveManager::TakeStoreNotice()
{
    SaveState& state = State();
    if (state.notices.empty())
        return std::nullopt;
    // Moved out first, because pop_front destroys the element.
    std::string notice = std::move(state.notices.front());
    state.notices.pop_front();
    return notice;
}

// Only queues the message; setting the damaged file aside and starting the new game are not done
// here.
void SaveManager::ReportDamagedStore(const std::filesystem::path& keptAs)
{
    // The name is enough beside the store; the log has the whole path.
    State().notices.push_back(
        fmt::format("Your saved game was damaged. It is kept aside as {} and a new game was started.",
            keptAs.filename().string()));
}

void SaveManager::ResetNoticesForTests()
{
    // Replaces the whole state, not just the notices. Call it with no transaction open, or the
    // count, the held events and the callbacks are lost and the later Commit takes the count below
    // zero.
    State() = SaveState {};
}
