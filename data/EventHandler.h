#pragma once

#include "engine/core/Log.h"

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

template <class T, class Variant> inline constexpr bool kVariantHolds = false;
template <class T, class... Kinds>
inline constexpr bool kVariantHolds<T, std::variant<Kinds...>> = (std::is_same_v<T, Kinds> || ...);

// A bus handler with its binding: the object it belongs to and the operation it calls. Two
// handlers with the same binding are the same handler for removal, so a component unsubscribes by
// building the binding again, exactly as it did to subscribe.
template <class TValue> class EventHandler {
public:
    using Call = std::function<void(const TValue&)>;

    EventHandler(const void* owner, std::string operation, Call call)
        : owner(owner)
        , operation(std::move(operation))
        , call(std::move(call))
    {
    }
    EventHandler(const void* owner, std::string operation, std::function<void()> call)
        : EventHandler(owner, std::move(operation), Call([call = std::move(call)](const TValue&) { call(); }))
    {
    }

    // Binds a member function; the member function itself is the operation's identity.
    template <class C> static EventHandler Bind(C* owner, void (C::*method)())
    {
        return EventHandler(
            owner, MethodName(method), Call([owner, method](const TValue&) { (owner->*method)(); }));
    }
    template <class C> static EventHandler Bind(C* owner, void (C::*method)(const TValue&))
    {
        return EventHandler(
            owner, MethodName(method), Call([owner, method](const TValue& arg) { (owner->*method)(arg); }));
    }
    // A handler that takes one kind of argument (int, text, reward kind). An event sent with
    // another kind is a wiring mistake: it is logged and the handler is not called.
    template <class C, class A>
    requires(!std::is_same_v<std::remove_cvref_t<A>,
                 TValue> && kVariantHolds<std::remove_cvref_t<A>, TValue>) static EventHandler
        Bind(C* owner, void (C::*method)(A))
    {
        std::string name = MethodName(method);
        return EventHandler(owner, name, Call([owner, method, name](const TValue& arg) {
            if (const auto* typed = std::get_if<std::remove_cvref_t<A>>(&arg))
                (owner->*method)(*typed);
            else
                engine::Log::Error("Event handler {} expected another kind of argument", name);
        }));
    }

    [[nodiscard]] bool SameBinding(const EventHandler& other) const
    {
        return owner == other.owner && operation == other.operation;
    }
    void operator()(const TValue& arg) const { call(arg); }

private:
    // The bytes of a member-function pointer are stable for one function in one build, which is
    // all the identity needs; the class name keeps two classes' functions apart.
    template <class M> static std::string MethodName(M method)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        unsigned char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        std::string name = typeid(M).name();
        name += '#';
        for (unsigned char b : bytes) {
            name += kHex[b >> 4];
            name += kHex[b & 15];
        }
        return name;
    }

    const void* owner;
    std::string operation;
    Call call;
};
