#pragma once

#include "data/EventEnum.h"
#include "data/EventKey.h"
#include "data/RewardItem.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

// What a bus event carries to its handlers; an event named nowhere here carries nothing.
template <auto E> struct EventCarries {
    using type = void;
};
template <> struct EventCarries<EventEnum::FLY_REWARD_END> {
    using type = TYPE;
};
template <> struct EventCarries<EventEnum::ADD_PIECES_ITEM> {
    using type = std::string;
};
template <> struct EventCarries<EventEnum::UPDATE_SELETE_SHOP_CARD_ITEM> {
    using type = int;
};
template <> struct EventCarries<EventEnum::UPDATE_SELETE_SHOP_THEME_ITEM> {
    using type = int;
};
template <auto E> using EventArgOf = typename EventCarries<E>::type;

// A handler's hold on the bus. It lets go when it is destroyed or replaced, and does nothing if the
// bus has gone first, so a component that keeps its connections as members never outlives them.
class EventConnection {
public:
    struct Slot;

    EventConnection() = default;
    EventConnection(EventKey key, std::weak_ptr<Slot> slot);
    EventConnection(EventConnection&& other) noexcept;
    EventConnection& operator=(EventConnection&& other) noexcept;
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection();

    void Disconnect();
    [[nodiscard]] bool IsConnected() const { return !slot.expired(); }

private:
    EventKey key = EventKey(EventEnum::STEP_ADD);
    std::weak_ptr<Slot> slot;
};

// The game's event bus: one for the whole run, keyed by any enumeration value. An event's argument
// type is fixed by EventCarries, so sending or handling it with another type does not compile:
//     stepAdd = EventUtil::Connect<EventEnum::STEP_ADD>(this, &MenuBar::OnStepAdd);
//     EventUtil::Send<EventEnum::FLY_REWARD_END>(TYPE::Gold);
// Handlers are called in the order they connected, from a copy of the list taken when the send
// began: a handler connected or let go by another takes effect from the next send.
class EventUtil {
public:
    template <auto E>
    requires std::is_void_v<EventArgOf<E>>
    static void Send() { Dispatch(E, nullptr); }

    template <auto E, class A>
    requires(!std::is_void_v<EventArgOf<
                 E>> && std::same_as<std::remove_cvref_t<A>, EventArgOf<E>>) static void Send(const A& arg)
    {
        Dispatch(E, &arg);
    }

    // A handler that takes the event's argument, or takes nothing.
    template <auto E, class F>
    requires std::invocable<F&> ||(!std::is_void_v<EventArgOf<E>> && std::invocable<F&, const EventArgOf<E>&>)
        [[nodiscard]] static EventConnection Connect(F handler)
    {
        if constexpr (std::invocable<F&>)
            return Add(E, [handler = std::move(handler)](const void*) mutable { handler(); });
        else
            return Add(E, [handler = std::move(handler)](const void* arg) mutable {
                handler(*static_cast<const EventArgOf<E>*>(arg));
            });
    }
    template <auto E, class C> [[nodiscard]] static EventConnection Connect(C* owner, void (C::*method)())
    {
        return Connect<E>([owner, method] { (owner->*method)(); });
    }
    template <auto E, class C, class A>
    requires(!std::is_void_v<EventArgOf<E>> && std::same_as<std::remove_cvref_t<A>, EventArgOf<E>>)
        [[nodiscard]] static EventConnection Connect(C* owner, void (C::*method)(A))
    {
        return Connect<E>([owner, method](const EventArgOf<E>& arg) { (owner->*method)(arg); });
    }
    // Hears an event named at run time; such a handler takes nothing, whatever the event carries.
    [[nodiscard]] static EventConnection ConnectAny(EventKey eventType, std::function<void()> handler);

    [[nodiscard]] static bool HasListener(EventKey eventType);

private:
    static EventConnection Add(EventKey eventType, std::function<void(const void*)> call);
    static void Dispatch(EventKey eventType, const void* arg);
};
