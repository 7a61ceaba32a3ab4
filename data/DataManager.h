#pragma once

#include "data/PiecesItem.h"
#include "data/Prize.h"
#include "data/RewardItem.h"
#include "data/ShopDataItem.h"
#include "data/ShopToggleType.h"
#include "data/Singleton.h"
#include "data/StepReport.h"
#include "data/WheelRewardData.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
}

// The run-time half of the economy: the current game's score, the undo and hint charges, the
// day and play-time counters, the seven-day giveaway period and the reward draws. Balances live in
// the store (SaveManager); weights and amounts come from the tables (TableManager).
class DataManager : public Singleton<DataManager> {
public:
    // Every start of the game scene; the once-per-run part runs on the first call only.
    void Init();
    void AddTotalDay();
    void Update7Day();
    // Once per second of game time.
    void UpdateCountDown();

    // Draws, and credits nothing: the caller pays the reward through the fly effect.
    [[nodiscard]] RewardItem GetMainReward();
    [[nodiscard]] std::optional<PiecesItem> GetRandomPieces();
    void AddPiecesNumOfItem(const PiecesItem& item);
    void AddPiecesNum(std::string_view type, int n);
    // -1 for a type that is not a prize.
    [[nodiscard]] int GetPiecesAmount(std::string_view type) const;
    void ClearPiecesAll();

    void ReadEverydayTask();
    [[nodiscard]] bool HasEverydayTask();
    void AddEverydayTask();
    // Today's key: the local date as year-month-day with two-digit month and day ("2027-01-15").
    [[nodiscard]] static std::string TodayTaskKey();
    // The date a stored entry stands for, in today's key's form. Entries of older games ran the
    // numbers together without zeros ("2027115"); where that spells two dates, it reads as the
    // January one. Empty for an entry that is no date.
    [[nodiscard]] static std::string TaskDateOf(std::string_view entry);

    // The table reports a face-up card picked up ("down") and settled ("up"), with the card's
    // place: 1 foundation, 2 waste, 3 tableau column.
    void SetCard(engine::Component& card, int cardSite, std::string_view act);
    // A face-down tableau card was turned face up.
    void OpenCard();
    [[nodiscard]] StepReport EndGame();
    StepReport ReadBestSteps();
    void WriteSteps();
    [[nodiscard]] StepReport CheckBestReport();

    [[nodiscard]] int undoTimes() const { return undoTimesValue; }
    void undoTimes(int value);
    [[nodiscard]] int pointHintTimes() const { return pointHintTimesValue; }
    void pointHintTimes(int value);
    void AddHeldUndoTimes(int n);
    [[nodiscard]] bool SubtractHeldUndoTimes(int n);
    void AddHeldPointHintTimes(int n);
    [[nodiscard]] bool SubtractHeldPointHintTimes(int n);
    void AddTotalVideoAd();
    // The last spin's segment times the reel's multiplier; nothing before a spin in this game.
    [[nodiscard]] std::optional<Prize> WheelPrize() const;

    bool IsInit = false;
    int64_t giveaways7DayCountDown = 0;
    std::optional<WheelRewardData> wheelRewardData;
    int wheelRewardDataMultiple = 1;
    int boxKeys = 3;
    bool loadEnd = false;
    StepReport step;
    bool IsOpenBoxPanel = false;
    bool IsEverydayTask = false;
    ShopToggleType shopToggleType = ShopToggleType::Goods;
    int freeTimes = 3;
    std::optional<ShopDataItem> lastShopBuyItem;
    std::optional<PiecesItem> lastPiecesItem;

    // Hooks that later parts of the game fill in at start-up.
    // The switchboard's OpenRateUsPanel, asked for on the second card turned up while unrated.
    std::function<void()> openRateUsPanelHook;
    // The table's game timer (CountTime's lastSecond): the seconds the finished game took.
    std::function<int()> gameSecondsHook;

    static constexpr int64_t kGiveawayPeriodSeconds = 604800;

private:
    void StartGiveawayPeriod(int64_t now);

    StepReport BestReport;
    int site = -1;
    engine::Vec3 lastCardPos { -1000, -1000, -1000 };
    engine::Ref<engine::Component> StepCard;
    int undoTimesValue = 0;
    int pointHintTimesValue = 0;
    int openCardNum = 0;
    std::optional<std::vector<std::string>> everydayTask;
};
