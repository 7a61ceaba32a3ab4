#include "data/DataManager.h"

#include "data/EventUtil.h"
#include "data/PrizeCounter.h"
#include "data/RewardLedger.h"
#include "data/SaveManager.h"
#include "data/TableManager.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/Json.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <limits>

namespace {

// Balances never wrap around: a sum past the largest 32-bit value stays at it.
int AddSaturated(int value, int n)
{
    int64_t sum = int64_t(value) + n;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t UtcNow()
{
    return engine::Engine::Current().GetWallClock().UtcSeconds();
}

// The stored LastDay keeps only the day of the month, as it always has; this key keeps the whole
// local date beside it, so the same day of the next month still counts as a new day.
constexpr std::string_view kLastDateKey = "SO_LastDate";

int64_t DateNumber(const engine::LocalDateTime& date)
{
    return int64_t(date.year) * 10000 + int64_t(date.month) * 100 + date.day;
}

engine::LocalDateTime Today()
{
    return engine::Engine::Current().GetWallClock().LocalNow();
}

bool IsNewDay(const engine::LocalDateTime& today)
{
    int lastDay = SaveManager::LastDay();
    if (lastDay == 0)
        return true;
    const auto& store = engine::PlayerPrefs::Store();
    if (store.HasKey(kLastDateKey))
        return store.GetInt(kLastDateKey, 0) != DateNumber(today);
    // A store saved before the whole date was kept can only tell the day of the month.
    return lastDay != today.day;
}

std::string PositionText(const engine::Vec3& p)
{
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

// An amount from min up to max exclusive, or exactly min when both are equal.
int DrawAmount(int min, int max)
{
    return min == max ? min : engine::Random::Range(min, max);
}

} // namespace

std::optional<Prize> DataManager::WheelPrize() const
{
    if (!wheelRewardData)
        return std::nullopt;
    return Prize::Of(*wheelRewardData, wheelRewardDataMultiple);
}

void DataManager::Init()
{
    IsOpenBoxPanel = false;
    step = {};
    BestReport = {};
    wheelRewardData.reset();
    boxKeys = 3;
    site = -1;
    lastCardPos = { -1000, -1000, -1000 };
    StepCard = nullptr;

    undoTimes(AddSaturated(freeTimes, SaveManager::HeldUndoTimes()));
    pointHintTimes(AddSaturated(freeTimes, SaveManager::HeldPointHintTimes()));

    // Until the privacy notice has been seen this is a first start, which opens with 3000 gold.
    if (SaveManager::Privacy() == 0)
        SaveManager::Gold(3000);

    if (!IsInit) {
        IsInit = true;
        AddTotalDay();
        Update7Day();
        ReadEverydayTask();
    }
}

void DataManager::AddTotalDay()
{
    engine::LocalDateTime today = Today();
    if (!IsNewDay(today))
        return;
    // The date is set first so that the flush of LastDay makes both durable together.
    engine::PlayerPrefs::Store().SetInt(kLastDateKey, DateNumber(today));
    SaveManager::LastDay(today.day);
    SaveManager::TotalDay(AddSaturated(SaveManager::TotalDay(), 1));
}

void DataManager::StartGiveawayPeriod(int64_t now)
{
    // The new period's end and its empty counters are one commit, so no kill keeps old pieces in it.
    SaveManager::Transaction period;
    SaveManager::Giveaways7Day(std::to_string(now + kGiveawayPeriodSeconds));
    giveaways7DayCountDown = kGiveawayPeriodSeconds;
    ClearPiecesAll();
}

void DataManager::Update7Day()
{
    int64_t now = UtcNow();
    std::string stored = SaveManager::Giveaways7Day();
    if (!stored.empty()) {
        int64_t end = 0;
        auto [rest, error] = std::from_chars(stored.data(), stored.data() + stored.size(), end);
        if (error == std::errc {} && rest == stored.data() + stored.size()) {
            // An end more than one period ahead was written under a clock set wrong; it would keep
            // the prize pieces for years, so a new period starts as it would at a past end.
            if (end > now && end <= now + kGiveawayPeriodSeconds) {
                giveaways7DayCountDown = end - now;
                return;
            }
            if (end > now)
                engine::Log::Warn("The stored giveaway period end {} is more than seven days ahead of {}; a "
                                  "new period starts",
                    end, now);
        } else {
            engine::Log::Warn(
                "The stored giveaway period end \"{}\" is not a time; a new period starts", stored);
        }
    }
    StartGiveawayPeriod(now);
}

void DataManager::UpdateCountDown()
{
    SaveManager::TotalPlayTimes(AddSaturated(SaveManager::TotalPlayTimes(), 1));
    // "At most 0" rather than "exactly 0": a countdown that was never started still renews the period.
    if (--giveaways7DayCountDown <= 0)
        StartGiveawayPeriod(UtcNow());
    if (IsNewDay(Today()))
        SaveManager::HP(100);
    AddTotalDay();
    EventUtil::Send<EventEnum::UPDATE_COUNT_DOWN>();
}

RewardItem DataManager::GetMainReward()
{
    RewardItem item;
    int cash = SaveManager::Cash();
    const auto& rows = TableManager::Instance().collectList;
    auto row
        = std::find_if(rows.begin(), rows.end(), [&](const CollectData& r) { return r.threshold >= cash; });
    if (row == rows.end())
        return item;
    // The top of the range is never drawn, so a key weight of 1 in the last place never pays.
    int r = engine::Random::Range(1, row->keysWeightRegion);
    if (r <= row->goldWeightRegion) {
        item = { TYPE::Gold, DrawAmount(row->goldRewardMin, row->goldRewardMax) };
    } else if (r <= row->cashWeightRegion) {
        item = { TYPE::Cash, DrawAmount(row->cashRewardMin, row->cashRewardMax) };
    } else if (r <= row->amazonWeightRegion) {
        item = { TYPE::AmazonToken, row->amazonReward };
    } else if (r <= row->keysWeightRegion) {
        item = { TYPE::Keys, row->keysReward };
    }
    return item;
}

std::optional<PiecesItem> DataManager::GetRandomPieces()
{
    const auto& pieces = TableManager::Instance().piecesList;
    if (pieces.empty())
        return std::nullopt;
    int r = engine::Random::Range(1, pieces.back().region);
    auto it = std::find_if(pieces.begin(), pieces.end(), [&](const PiecesItem& p) { return p.region >= r; });
    if (it == pieces.end())
        return std::nullopt;
    lastPiecesItem = *it;
    return *it;
}

void DataManager::AddPiecesNumOfItem(const PiecesItem& item)
{
    int held = GetPiecesAmount(item.type);
    AddPiecesNum(item.type, held != 0 || item.first == -1 ? item.num : item.first);
}

void DataManager::AddPiecesNum(std::string_view type, int n)
{
    // The ledger raises ADD_PIECES_ITEM once the pieces are on disk; a type that counts nothing
    // is still announced, as it always was.
    if (!RewardLedger::PayPrize(type, n))
        EventUtil::Send<EventEnum::ADD_PIECES_ITEM>(std::string(type));
}

int DataManager::GetPiecesAmount(std::string_view type) const
{
    const PrizeCounter* counter = PrizeCounter::Find(type);
    return counter ? counter->read() : -1;
}

void DataManager::ClearPiecesAll()
{
    SaveManager::Transaction clear;
    SaveManager::Pieces_Rouge(0);
    SaveManager::Pieces_Gbp100ml(0);
    SaveManager::Pieces_Philips(0);
    SaveManager::Pieces_Switch(0);
    SaveManager::Pieces_Dyson(0);
    SaveManager::Pieces_Applepad(0);
    SaveManager::Pieces_Samsung(0);
    SaveManager::Pieces_Lv(0);
    SaveManager::Pieces_Macbook(0);
    SaveManager::Pieces_Sonytv(0);
    (void)clear.Commit();
    EventUtil::Send<EventEnum::CLEAR_PIECES_ALL>();
}

std::string DataManager::TodayTaskKey()
{
    auto now = engine::Engine::Current().GetWallClock().LocalNow();
    return fmt::format("{:04}-{:02}-{:02}", now.year, now.month, now.day);
}

std::string DataManager::TaskDateOf(std::string_view entry)
{
    auto number = [](std::string_view digits, int& value) {
        if (digits.empty() || digits.front() == '0')
            return false;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc {} && end == digits.data() + digits.size();
    };
    auto date = [](int year, int month, int day) {
        return month >= 1 && month <= 12 && day >= 1 && day <= 31
            ? fmt::format("{:04}-{:02}-{:02}", year, month, day)
            : std::string();
    };
    int year = 0;
    int month = 0;
    int day = 0;
    if (entry.size() == 10 && entry[4] == '-' && entry[7] == '-') {
        auto field = [](std::string_view digits, int& value) {
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            return error == std::errc {} && end == digits.data() + digits.size();
        };
        if (!field(entry.substr(0, 4), year) || !field(entry.substr(5, 2), month)
            || !field(entry.substr(8, 2), day))
            return {};
        return date(year, month, day);
    }
    // An older game's key: four digits of year, then month and day without leading zeros. A win
    // recorded before this form came in lies in the past, so of two readings the January one is
    // the one that can never mark a later day as done.
    if (entry.size() < 6 || entry.size() > 8 || !number(entry.substr(0, 4), year))
        return {};
    std::string_view rest = entry.substr(4);
    for (size_t monthDigits : { size_t(1), size_t(2) }) {
        if (rest.size() <= monthDigits || rest.size() - monthDigits > 2)
            continue;
        if (!number(rest.substr(0, monthDigits), month) || !number(rest.substr(monthDigits), day))
            continue;
        if (std::string key = date(year, month, day); !key.empty())
            return key;
    }
    return {};
}

void DataManager::ReadEverydayTask()
{
    everydayTask.emplace();
    std::string text = SaveManager::EverydayTask();
    if (text.empty())
        return;
    auto parsed = engine::Json::Parse(text, "the daily task dates");
    if (!parsed || !parsed.Value().is_array()) {
        engine::Log::Warn("The stored daily task dates are not a list; they read as none");
        return;
    }
    for (const auto& date : parsed.Value()) {
        if (date.is_string())
            everydayTask->push_back(date.get<std::string>());
        else if (date.is_number_integer())
            everydayTask->push_back(std::to_string(date.get<int64_t>()));
    }
}

bool DataManager::HasEverydayTask()
{
    if (!everydayTask)
        ReadEverydayTask();
    std::string today = TodayTaskKey();
    return std::any_of(everydayTask->begin(), everydayTask->end(),
        [&today](const std::string& entry) { return TaskDateOf(entry) == today; });
}

void DataManager::AddEverydayTask()
{
    if (!IsEverydayTask)
        return;
    if (!everydayTask)
        ReadEverydayTask();
    everydayTask->push_back(TodayTaskKey());
    SaveManager::EverydayTask(engine::Json::Value(*everydayTask).dump());
}

void DataManager::SetCard(engine::Component& card, int cardSite, std::string_view act)
{
    engine::Vec3 position = card.transform().Position();
    if (act == "down") {
        StepCard = &card;
        site = cardSite;
        lastCardPos = position;
        return;
    }
    if (StepCard.get() != &card)
        return;
    // Compared at the precision of one decimal, so a card dropped back where it was is no move.
    if (act == "up" && PositionText(position) == PositionText(lastCardPos))
        return;

    int from = site;
    if (cardSite == 3 && from == 2) {
        step.stepScore += 5;
        SaveManager::TotalScore(AddSaturated(SaveManager::TotalScore(), 5));
    } else if (cardSite == 1 && (from == 2 || from == 3)) {
        step.stepScore += 10;
        SaveManager::TotalScore(AddSaturated(SaveManager::TotalScore(), 10));
    } else if (cardSite == 3 && from == 1) {
        step.stepScore = std::max(0, step.stepScore - 15);
    }
    step.stepNumber += 1;
    site = -1;
    EventUtil::Send<EventEnum::STEP_ADD>();
}

void DataManager::OpenCard()
{
    step.stepScore += 5;
    SaveManager::TotalScore(AddSaturated(SaveManager::TotalScore(), 5));
    if (SaveManager::FiveStar() == 0) {
        ++openCardNum;
        if (openCardNum >= 2 && openRateUsPanelHook)
            openRateUsPanelHook();
    }
}

StepReport DataManager::EndGame()
{
    if (gameSecondsHook)
        step.stepTime = gameSecondsHook();
    else
        engine::Log::Warn("No game timer is connected; the game's time is not known");
    ReadBestSteps();
    StepReport flags = CheckBestReport();
    WriteSteps();
    return flags;
}

StepReport DataManager::ReadBestSteps()
{
    std::string text = SaveManager::BestReport();
    if (auto report = StepReport::FromJson(text)) {
        BestReport = *report;
    } else {
        engine::Log::Warn("The stored best report \"{}\" is unreadable; it reads as no best yet", text);
        BestReport = {};
    }
    return BestReport;
}

void DataManager::WriteSteps()
{
    SaveManager::BestReport(BestReport.ToJson());
}

StepReport DataManager::CheckBestReport()
{
    StepReport flags;
    if (BestReport.stepTime == 0 || step.stepTime < BestReport.stepTime) {
        flags.stepTime = 1;
        BestReport.stepTime = step.stepTime;
    }
    if (BestReport.stepNumber == 0 || step.stepNumber < BestReport.stepNumber) {
        flags.stepNumber = 1;
        BestReport.stepNumber = step.stepNumber;
    }
    if (BestReport.stepScore == 0 || step.stepScore > BestReport.stepScore) {
        flags.stepScore = 1;
        BestReport.stepScore = step.stepScore;
    }
    return flags;
}

void DataManager::undoTimes(int value)
{
    undoTimesValue = value;
    EventUtil::Send<EventEnum::UPDATE_UNDO_TIMES>();
}

void DataManager::pointHintTimes(int value)
{
    pointHintTimesValue = value;
    EventUtil::Send<EventEnum::UPDATE_POINT_HINT_TIMES>();
}

namespace {

// Bought charges are counted in the store, and the game's count holds them together with the free
// ones; `setCount` writes the game's count (and tells the buttons).
struct Charges {
    int count;
    std::function<void(int)> setCount;
    int (*held)();
    void (*setHeld)(int);

    // The game's count rises only once the bought charges are on disk, so a refused purchase
    // gives nothing to spend.
    void Add(int n) const
    {
        setHeld(AddSaturated(held(), n));
        SaveManager::Then([setCount = setCount, total = AddSaturated(count, n)](bool saved) {
            if (saved)
                setCount(total);
        });
    }

    // Free charges go first: a bought charge is spent only once the count drops below the bought ones.
    [[nodiscard]] bool Subtract(int n) const
    {
        if (int64_t(count) - n < 0)
            return false;
        setCount(count - n);
        if (count - n < held())
            setHeld(held() - n);
        return true;
    }
};

Charges UndoCharges(DataManager& economy)
{
    return { economy.undoTimes(), [&economy](int v) { economy.undoTimes(v); }, SaveManager::HeldUndoTimes,
        SaveManager::HeldUndoTimes };
}

Charges PointHintCharges(DataManager& economy)
{
    return { economy.pointHintTimes(), [&economy](int v) { economy.pointHintTimes(v); },
        SaveManager::HeldPointHintTimes, SaveManager::HeldPointHintTimes };
}

} // namespace

void DataManager::AddHeldUndoTimes(int n)
{
    UndoCharges(*this).Add(n);
}

bool DataManager::SubtractHeldUndoTimes(int n)
{
    return UndoCharges(*this).Subtract(n);
}

void DataManager::AddHeldPointHintTimes(int n)
{
    PointHintCharges(*this).Add(n);
}

bool DataManager::SubtractHeldPointHintTimes(int n)
{
    return PointHintCharges(*this).Subtract(n);
}

void DataManager::AddTotalVideoAd()
{
    SaveManager::TotalVideoAd(AddSaturated(SaveManager::TotalVideoAd(), 1));
}
