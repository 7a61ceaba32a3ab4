/*
 * Keeps the handlers of each event key in one map for the whole run and calls them in the order
 * they were added. Add stores a handler in a shared slot and returns a connection that holds the
 * slot weakly. Dispatch walks a copy of the key's slot list. Disconnect erases the slot and drops
 * the key along with its last one, which is why HasListener need only look for the key.
 */
#include "data/EventUtil.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

struct EventConnection::Slot {
    std::function<void(const void*)> call;
};

namespace {

// The bus owns its slots; a connection only watches one, so whichever end goes first, the other
// finds nothing to undo.
using SlotList = std::vector<std::shared_ptr<EventConnection::Slot>>;

// Kept outside BusState so that it can still be read after the static map has been destroyed at
// exit.
bool busAlive = false;

struct BusState {
    BusState() { busAlive = true; }
    ~BusState() { busAlive = false; }
    std::unordered_map<EventKey, SlotList, EventKey::Hash> slots;
};

std::unordered_map<EventKey, SlotList, EventKey::Hash>& Bus()
{
    static BusState state;
    return state.slots;
}

} // namespace

EventConnection::EventConnection(EventKey key, std::weak_ptr<Slot> slot)
    : key(key)
    , slot(std::move(slot))
{
}

EventConnection::EventConnection(EventConnection&& other) noexcept
    : key(other.key)
    , slot(std::exchange(other.slot, {}))
{
}

EventConnection& EventConnection::operator=(EventConnection&& other) noexcept
{
    if (this != &other) {
        // The old handler has to go first: once its weak pointer is overwritten, nothing could
        // remove its slot from the bus.
        Disconnect();
        key = other.key;
        slot = std::exchange(other.slot, {});
    }
    return *this;
}

EventConnection::~EventConnection()
{
    Disconnect();
}

void EventConnection::Disconnect()
{
    // Emptying the member makes a repeated call do nothing. The lock also fails for a
    // default-built or moved-from connection.
    auto held = std::exchange(slot, {}).lock();
    if (!held || !busAlive)
        return;
    auto it = Bus().find(key);
    if (it == Bus().end())
        return;
    std::erase(it->second, held);
    if (it->second.empty())
        Bus().erase(it);
}

EventConnection EventUtil::Add(EventKey eventType, std::function<void(const void*)> call)
{
    auto slot = std::make_shared<EventConnection::Slot>(EventConnection::Slot { std::move(call) });
    Bus()[eventType].push_back(slot);
    return EventConnection(eventType, slot);
}

EventConnection EventUtil::ConnectAny(EventKey eventType, std::function<void()> handler)
{
    return Add(eventType, [handler = std::move(handler)](const void*) { handler(); });
}

bool EventUtil::HasListener(EventKey eventType)
{
    return Bus().contains(eventType);
}

void EventUtil::Dispatch(EventKey eventType, const void* arg)
{
    auto it = Bus().find(eventType);
    if (it == Bus().end())
        return;
    // The copied shared pointers keep a slot alive while its handler runs, even if that handler
    // disconnects itself.
    SlotList snapshot = it->second;
    for (const auto& slot : snapshot)
        slot->call(arg);
}
