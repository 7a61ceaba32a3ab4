#include "data/SaveManager.h"

#include "data/EventUtil.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <fmt/format.h>
#include <limits>

namespace {

engine::KeyValueStore& Store()
{
    return engine::PlayerPrefs::Store();
}

constexpr std::string_view kPendingCreditsKey = "SO_PendingCredits";

struct SaveState {
    bool lastSaved = true;
    // Set from the first refused write until one is saved again, so the player is told once.
    bool failing = false;
    std::deque<std::string> notices;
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
    int64_t value = Store().GetInt(key, defaultValue);
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool ReadBool(std::string_view key, bool defaultValue)
{
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool Flush(std::string_view key)
{
    SaveState& state = State();
    state.lastSaved = Store().Flush();
    if (state.lastSaved) {
        state.failing = false;
        return true;
    }
    engine::Log::Error("The store could not save \"{}\"", key);
    if (!state.failing) {
        state.failing = true;
        std::string folder = Store().Folder().string();
        state.notices.push_back(fmt::format("The game cannot save{}: the disk refuses to write. Your rewards "
                                            "are kept and saved as soon as it can.",
            folder.empty() ? std::string() : " in " + folder));
    }
    return false;
}

bool WriteInt(std::string_view key, int value)
{
    Store().SetInt(key, value);
    return Flush(key);
}

bool WriteNotNegative(std::string_view key, int value)
{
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
    return ReadInt("SO_HeldUndoTimes_Key", 0);
}
void SaveManager::HeldUndoTimes(int value)
{
    WriteNotNegative("SO_HeldUndoTimes_Key", value);
}

int SaveManager::HeldPointHintTimes()
{
    return ReadInt("SO_HeldPointHintTimes_Key", 0);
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

int SaveManager::HP()
{
    return ReadInt("SO_HP_Key", 100);
}
void SaveManager::HP(int value)
{
    WriteNotNegative("SO_HP_Key", value);
    EventUtil::SendMessage(EventEnum::UPDATE_HP);
}

int SaveManager::Touch_Ballute()
{
    return ReadInt("SO_Touch_Ballute_Key", 0);
}
void SaveManager::Touch_Ballute(int value)
{
    WriteNotNegative("SO_Touch_Ballute_Key", value);
}

int SaveManager::Pieces_Sonytv()
{
    return ReadInt("SO_Pieces_Sonytv", 0);
}
void SaveManager::Pieces_Sonytv(int value)
{
    WriteNotNegative("SO_Pieces_Sonytv", value);
}
int SaveManager::Pieces_Macbook()
{
    return ReadInt("SO_Pieces_Macbook", 0);
}
void SaveManager::Pieces_Macbook(int value)
{
    WriteNotNegative("SO_Pieces_Macbook", value);
}
int SaveManager::Pieces_Lv()
{
    return ReadInt("SO_Pieces_Lv", 0);
}
void SaveManager::Pieces_Lv(int value)
{
    WriteNotNegative("SO_Pieces_Lv", value);
}
int SaveManager::Pieces_Samsung()
{
    return ReadInt("SO_Pieces_Samsung", 0);
}
void SaveManager::Pieces_Samsung(int value)
{
    WriteNotNegative("SO_Pieces_Samsung", value);
}
int SaveManager::Pieces_Applepad()
{
    return ReadInt("SO_Pieces_Applepad", 0);
}
void SaveManager::Pieces_Applepad(int value)
{
    WriteNotNegative("SO_Pieces_Applepad", value);
}
int SaveManager::Pieces_Dyson()
{
    return ReadInt("SO_Pieces_Dyson", 0);
}
void SaveManager::Pieces_Dyson(int value)
{
    WriteNotNegative("SO_Pieces_Dyson", value);
}
int SaveManager::Pieces_Switch()
{
    return ReadInt("SO_Pieces_Switch", 0);
}
void SaveManager::Pieces_Switch(int value)
{
    WriteNotNegative("SO_Pieces_Switch", value);
}
int SaveManager::Pieces_Philips()
{
    return ReadInt("SO_Pieces_Philips", 0);
}
void SaveManager::Pieces_Philips(int value)
{
    WriteNotNegative("SO_Pieces_Philips", value);
}
int SaveManager::Pieces_Gbp100ml()
{
    return ReadInt("SO_Pieces_Gbp100ml", 0);
}
void SaveManager::Pieces_Gbp100ml(int value)
{
    WriteNotNegative("SO_Pieces_Gbp100ml", value);
}
int SaveManager::Pieces_Rouge()
{
    return ReadInt("SO_Pieces_Rouge", 0);
}
void SaveManager::Pieces_Rouge(int value)
{
    WriteNotNegative("SO_Pieces_Rouge", value);
}

int SaveManager::LastDay()
{
    return ReadInt("SO_LastDay", 0);
}
void SaveManager::LastDay(int value)
{
    WriteNotNegative("SO_LastDay", value);
}

int SaveManager::TotalDay()
{
    return ReadInt("SO_TotalDay", 0);
}
void SaveManager::TotalDay(int value)
{
    WriteNotNegative("SO_TotalDay", value);
}

int SaveManager::TotalScore()
{
    return ReadInt("SO_TotalScore", 0);
}
void SaveManager::TotalScore(int value)
{
    WriteNotNegative("SO_TotalScore", value);
}

int SaveManager::TotalVideoAd()
{
    return ReadInt("SO_TotalVideoAd", 0);
}
void SaveManager::TotalVideoAd(int value)
{
    WriteNotNegative("SO_TotalVideoAd", value);
}

int SaveManager::FiveStar()
{
    return ReadInt("SO_Stats5", 0);
}
void SaveManager::FiveStar(int value)
{
    WriteNotNegative("SO_Stats5", value);
}

int SaveManager::Keys()
{
    return ReadInt("SO_Keys", 0);
}
void SaveManager::Keys(int value)
{
    WriteNotNegative("SO_Keys", value);
    EventUtil::SendMessage(EventEnum::UPDATE_KEYS);
}

int SaveManager::Gold()
{
    return ReadInt("SO_Gold", 0);
}
void SaveManager::Gold(int value)
{
    WriteNotNegative("SO_Gold", value);
}

int SaveManager::Cash()
{
    return ReadInt("SO_Cash", 0);
}
void SaveManager::Cash(int value)
{
    WriteNotNegative("SO_Cash", value);
    EventUtil::SendMessage(EventEnum::UPDATE_CASH);
}

int SaveManager::FirstCash()
{
    return ReadInt("SO_FirstCash", 0);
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
    return ReadInt("SO_GetAmazonTimes", 0);
}
void SaveManager::GetAmazonTimes(int value)
{
    WriteNotNegative("SO_GetAmazonTimes", value);
}

std::string SaveManager::BestReport()
{
    std::string text = Store().GetString("SO_BestReport");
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
void SaveManager::GetAutoComplete(int /*value*/)
{
    WriteInt("AutoComplete", 0);
}

bool SaveManager::Get_Save_PackB()
{
    return PackB();
}

void SaveManager::Set_Save_isPackB()
{
    if (PackB())
        return;
    PackB(true);
    engine::Log::Info("setpackageB");
}

void SaveManager::ApplyPackBSetting(bool packB)
{
    if (packB)
        Set_Save_isPackB();
}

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
    Flush(kPendingCreditsKey);
}

bool SaveManager::SettleCredit(TYPE type, int32_t num, std::string_view pendingCredits)
{
    struct Balance {
        std::string_view key;
        int (*get)();
        std::optional<EventEnum> event;
    };
    // Indexed by TYPE: Cash, AmazonToken, Gold, Keys.
    static const Balance kBalances[] = {
        { "SO_Cash", &SaveManager::Cash, EventEnum::UPDATE_CASH },
        { "SO_GetAmazonTimes", &SaveManager::GetAmazonTimes, std::nullopt },
        { "SO_Gold", &SaveManager::Gold, std::nullopt },
        { "SO_Keys", &SaveManager::Keys, EventEnum::UPDATE_KEYS },
    };
    auto index = static_cast<size_t>(type);
    if (index >= std::size(kBalances))
        return false;
    const Balance& balance = kBalances[index];
    int64_t total = static_cast<int64_t>(balance.get()) + num;
    if (pendingCredits.empty())
        Store().DeleteKey(kPendingCreditsKey);
    else
        Store().SetString(kPendingCreditsKey, pendingCredits);
    bool saved = WriteNotNegative(
        balance.key, static_cast<int>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max())));
    if (balance.event)
        EventUtil::SendMessage(*balance.event);
    return saved;
}

bool SaveManager::LastWriteSaved()
{
    return State().lastSaved;
}

std::optional<std::string> SaveManager::TakeStoreNotice()
{
    SaveState& state = State();
    if (state.notices.empty())
        return std::nullopt;
    std::string notice = std::move(state.notices.front());
    state.notices.pop_front();
    return notice;
}

void SaveManager::ReportDamagedStore(const std::filesystem::path& keptAs)
{
    // The name is enough beside the store; the log has the whole path.
    State().notices.push_back(
        fmt::format("Your saved game was damaged. It is kept aside as {} and a new game was started.",
            keptAs.filename().string()));
}

void SaveManager::ResetNoticesForTests()
{
    State() = SaveState {};
}
