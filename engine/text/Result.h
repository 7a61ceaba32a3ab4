#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// Either a value or the text of the error that prevented it, for operations on outside input
// (data files, patterns, stored texts) that must report a fault instead of throwing.
template <class T> class Result {
public:
    [[nodiscard]] static Result Success(T value)
    {
        Result result;
        result.value = std::move(value);
        return result;
    }
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the text is moved in, not copied.
    [[nodiscard]] static Result Failure(std::string error)
    {
        Result result;
        result.error = std::move(error);
        return result;
    }

    [[nodiscard]] bool HasValue() const { return value.has_value(); }
    explicit operator bool() const { return value.has_value(); }

    [[nodiscard]] T& Value()
    {
        assert(value);
        return *value;
    }
    [[nodiscard]] const T& Value() const
    {
        assert(value);
        return *value;
    }
    [[nodiscard]] T ValueOr(T fallback) const { return value ? *value : std::move(fallback); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    // Empty when there is a value.
    [[nodiscard]] const std::string& Error() const { return error; }

private:
    Result() = default;

    std::optional<T> value;
    std::string error;
};

} // namespace engine
