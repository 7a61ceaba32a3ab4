#include "data/RewardLedger.h"

#include "data/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/text/Json.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

struct Entry {
    int ticket = 0;
    RewardItem reward;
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
    for (const auto& item : parsed.Value()) {
        Entry entry;
        if (item.is_object() && item.value("ticket", 0) > 0 && item.contains("type")
            && item["type"].is_number_integer() && item.contains("num") && item["num"].is_number_integer()) {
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

auto WithTicket(int ticket)
{
    return [ticket](const Entry& entry) { return entry.ticket == ticket; };
}

} // namespace

int RewardLedger::Add(RewardItem reward)
{
    if (!IsPayable(reward))
        return 0;
    Ledger& ledger = State();
    std::vector<Entry> stored = ReadStored();
    for (const Entry& entry : stored)
        ledger.lastTicket = std::max(ledger.lastTicket, entry.ticket);
    Entry entry { ++ledger.lastTicket, reward };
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
    Ledger& ledger = State();
    ledger.flying.erase(ticket);
    std::vector<Entry> stored = ReadStored();
    Entry entry;
    if (auto found = std::find_if(stored.begin(), stored.end(), WithTicket(ticket)); found != stored.end()) {
        entry = *found;
        stored.erase(found);
    } else if (auto kept = std::find_if(ledger.unsaved.begin(), ledger.unsaved.end(), WithTicket(ticket));
               kept != ledger.unsaved.end()) {
        entry = *kept;
    } else {
        return true;
    }
    if (!SaveManager::SettleCredit(entry.reward.type, entry.reward.num, Written(stored))) {
        engine::Log::Error("A reward of {} (kind {}) could not be saved; it stays pending", entry.reward.num,
            static_cast<int32_t>(entry.reward.type));
        return false;
    }
    std::erase_if(ledger.unsaved, WithTicket(ticket));
    return true;
}

void RewardLedger::SettleWaiting()
{
    Ledger& ledger = State();
    std::vector<int> tickets;
    for (const Entry& entry : ReadStored())
        tickets.push_back(entry.ticket);
    for (const Entry& entry : ledger.unsaved)
        tickets.push_back(entry.ticket);
    for (int ticket : tickets) {
        if (ledger.flying.count(ticket) == 0 && !Settle(ticket))
            return; // the disk still refuses; the rest wait for the next try
    }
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
    std::vector<Entry> stored = ReadStored();
    return std::any_of(stored.begin(), stored.end(), waiting)
        || std::any_of(ledger.unsaved.begin(), ledger.unsaved.end(), waiting);
}

void RewardLedger::ResetForTests()
{
    State() = Ledger {};
}
