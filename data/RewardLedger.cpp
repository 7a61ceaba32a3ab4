#include "data/RewardLedger.h"

#include "data/EventUtil.h"
#include "data/PrizeCounter.h"
#include "data/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/text/Json.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

struct Entry {
    int ticket = 0;
    RewardItem reward;
    // A prize counter's type ("sonytv", "gold", ...) for a prize, counted by reward.num; empty for
    // a wallet reward, paid into reward.type.
    std::string prize;
};

struct Ledger {
    // Tickets whose fly is still in the air; only their landing pays them.
    std::set<int> flying;
    // Rewards whose record the disk refused; they exist only here until they are paid.
    std::vector<Entry> unsaved;
    int lastTicket = 0;
};

Ledger& State()
{
    static Ledger ledger;
    return ledger;
}

bool IsPayable(const RewardItem& reward)
{
    auto type = static_cast<int32_t>(reward.type);
    return reward.num > 0 && type >= static_cast<int32_t>(TYPE::Cash)
        && type <= static_cast<int32_t>(TYPE::Keys);
}

// The stored list: [{"ticket":1,"type":0,"num":5000}, ...]. A record that makes no sense is dropped
// with a log line rather than paid.
std::vector<Entry> ReadStored()
{
    std::string text = SaveManager::PendingCredits();
    std::vector<Entry> entries;
    if (text.empty())
        return entries;
    auto parsed = engine::Json::Parse(text, "the pending rewards");
    if (!parsed || !parsed.Value().is_array()) {
        engine::Log::Error("The pending rewards in the store are unreadable and are dropped: {}", text);
        return entries;
    }
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
    auto isCount = [&](const engine::Json::Value& item, const char* name) {
        auto found = item.find(name);
        return found != item.end() && found->is_number_integer() && found->get<int64_t>() >= 0
            && found->get<int64_t>() <= kMost;
    };
    entries.reserve(parsed.Value().size());
    for (const auto& item : parsed.Value()) {
        Entry entry;
        if (item.is_object() && isCount(item, "ticket") && isCount(item, "type") && isCount(item, "num")) {
            entry.ticket = item["ticket"].get<int>();
            entry.reward.type = static_cast<TYPE>(item["type"].get<int32_t>());
            entry.reward.num = item["num"].get<int32_t>();
        }
        if (entry.ticket > 0 && IsPayable(entry.reward))
            entries.push_back(entry);
        else
            engine::Log::Error(
                "A pending reward in the store makes no sense and is dropped: {}", item.dump());
    }
    return entries;
}

std::string Written(const std::vector<Entry>& entries)
{
    if (entries.empty())
        return {};
    // Members in name order, as the store has always held them.
    auto list = engine::Json::Value::array();
    for (const Entry& entry : entries)
        list.push_back({ { "num", entry.reward.num }, { "ticket", entry.ticket },
            { "type", static_cast<int32_t>(entry.reward.type) } });
    return list.dump();
}

int NextTicket(const std::vector<Entry>& stored)
{
    Ledger& ledger = State();
    for (const Entry& entry : stored)
        ledger.lastTicket = std::max(ledger.lastTicket, entry.ticket);
    return ++ledger.lastTicket;
}

// Writes the entry's amount into its balance or prize counter (the commit is the caller's).
void Credit(const Entry& entry)
{
    if (entry.prize.empty()) {
        (void)SaveManager::AddToBalance(entry.reward.type, entry.reward.num);
        return;
    }
    if (const PrizeCounter* counter = PrizeCounter::Find(entry.prize)) {
        int64_t total = int64_t(counter->read()) + entry.reward.num;
        counter->write(static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
    }
}

void Announce(const Entry& entry)
{
    if (!entry.prize.empty())
        EventUtil::Send<EventEnum::ADD_PIECES_ITEM>(entry.prize);
}

// Pays every chosen entry, stored or kept in memory, in one commit together with the stored list that
// is left, so each one leaves the list exactly when it is paid. False when the disk refused it: then
// all of them stay pending.
bool PayInOneCommit(const std::function<bool(const Entry&)>& chosen)
{
    Ledger& ledger = State();
    std::vector<Entry> left;
    std::vector<Entry> paid;
    for (Entry& entry : ReadStored())
        (chosen(entry) ? paid : left).push_back(std::move(entry));
    size_t storedPaid = paid.size();
    for (const Entry& entry : ledger.unsaved) {
        if (chosen(entry))
            paid.push_back(entry);
    }
    if (paid.empty())
        return true;

    SaveManager::Transaction commit;
    for (const Entry& entry : paid)
        Credit(entry);
    if (storedPaid > 0)
        SaveManager::PendingCredits(Written(left));
    SaveManager::Then([paid = std::move(paid)](bool saved) {
        if (!saved) {
            engine::Log::Error("{} pending rewards could not be saved; they stay pending", paid.size());
            return;
        }
        std::set<int> tickets;
        for (const Entry& entry : paid)
            tickets.insert(entry.ticket);
        std::erase_if(State().unsaved, [&](const Entry& entry) { return tickets.count(entry.ticket) > 0; });
        for (const Entry& entry : paid)
            Announce(entry);
    });
    return commit.Commit();
}

} // namespace

int RewardLedger::Add(RewardItem reward)
{
    if (!IsPayable(reward))
        return 0;
    Ledger& ledger = State();
    std::vector<Entry> stored = ReadStored();
    Entry entry { NextTicket(stored), reward, {} };
    stored.push_back(entry);
    SaveManager::PendingCredits(Written(stored));
    if (!SaveManager::LastWriteSaved()) {
        engine::Log::Error("A reward of {} (kind {}) could not be saved before its fly; it is kept in memory",
            reward.num, static_cast<int32_t>(reward.type));
        ledger.unsaved.push_back(entry);
    }
    ledger.flying.insert(entry.ticket);
    return entry.ticket;
}

bool RewardLedger::Settle(int ticket)
{
    State().flying.erase(ticket);
    return PayInOneCommit([ticket](const Entry& entry) { return entry.ticket == ticket; });
}

bool RewardLedger::PayPrize(std::string_view type, int32_t num)
{
    if (!PrizeCounter::Find(type) || num <= 0)
        return false;
    Entry entry { NextTicket(ReadStored()), { TYPE::Cash, num }, std::string(type) };
    SaveManager::Transaction commit;
    Credit(entry);
    SaveManager::Then([entry](bool saved) {
        if (saved) {
            Announce(entry);
            return;
        }
        engine::Log::Error("A prize of {} {} could not be saved; it is kept and paid when the disk takes it",
            entry.reward.num, entry.prize);
        State().unsaved.push_back(entry);
    });
    (void)commit.Commit();
    return true;
}

void RewardLedger::SettleWaiting()
{
    const Ledger& ledger = State();
    if (!PayInOneCommit([&](const Entry& entry) { return ledger.flying.count(entry.ticket) == 0; }))
        engine::Log::Error("The pending rewards could not be paid; the next try pays them");
}

void RewardLedger::SettleAll()
{
    State().flying.clear();
    SettleWaiting();
}

bool RewardLedger::HasWaiting()
{
    const Ledger& ledger = State();
    auto waiting = [&](const Entry& entry) { return ledger.flying.count(entry.ticket) == 0; };
    if (std::any_of(ledger.unsaved.begin(), ledger.unsaved.end(), waiting))
        return true;
    if (SaveManager::PendingCredits().empty())
        return false;
    std::vector<Entry> stored = ReadStored();
    return std::any_of(stored.begin(), stored.end(), waiting);
}

void RewardLedger::ResetForTests()
{
    State() = Ledger {};
}
