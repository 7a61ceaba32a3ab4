#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeindex>

// A bus key: any enumeration value. The enumeration's type is part of the key, so member 0 of
// one enumeration never reaches handlers of member 0 of another.
class EventKey {
public:
    template <class E>
    requires std::is_enum_v<E> EventKey(E value) // NOLINT: keys are built implicitly from enumeration values
        : type(typeid(E))
        , value(static_cast<long long>(value))
    {
    }

    [[nodiscard]] std::type_index Type() const { return type; }
    [[nodiscard]] long long Value() const { return value; }
    bool operator==(const EventKey&) const = default;

    struct Hash {
        size_t operator()(const EventKey& key) const
        {
            return key.type.hash_code() * 31 + std::hash<long long> {}(key.value);
        }
    };

private:
    std::type_index type;
    long long value;
};
