#pragma once

#include "engine/text/Result.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class J>
concept JsonValue = std::same_as<J, nlohmann::json> || std::same_as<J, nlohmann::ordered_json>;

// Reading and writing the game's JSON texts: data tables, stored records and server replies.
// Every fault in outside text comes back as an error naming the source, never as an exception.
class Json {
public:
    // Ordered, so that a record written member by member keeps its declaration order.
    using Value = nlohmann::ordered_json;

    // Raised while a record is read; Path is the member chain ("reward.amount") that failed.
    class MemberError : public std::runtime_error {
    public:
        MemberError(std::string path, const std::string& message)
            : std::runtime_error(message)
            , path(std::move(path))
        {
        }
        [[nodiscard]] const std::string& Path() const { return path; }

    private:
        std::string path;
    };

    // Deeper text is refused before it is parsed: copying, merging and writing a value recurse once
    // per level, and the game's own texts need no more than four.
    static constexpr int kMaxDepth = 64;

    // What makes a text unfit to parse at all, found by one scan without building anything.
    struct ShapeFault {
        size_t byte = 0; // 0-based offset of the offending byte
        std::string detail;
    };
    // Nesting beyond kMaxDepth, or a NUL byte (nlohmann stops reading at one, so whatever follows
    // it would be silently ignored).
    [[nodiscard]] static std::optional<ShapeFault> FindShapeFault(std::string_view text);

    // The error names the source with the line, column and byte offset of the fault.
    [[nodiscard]] static Result<Value> Parse(std::string_view text, std::string_view sourceName);

    // Compact text with members in declaration order; text that is not valid UTF-8 is written
    // with replacement characters rather than failing the whole record.
    template <class T> [[nodiscard]] static std::string ToCompact(const T& record)
    {
        return Value(record).dump(-1, ' ', false, Value::error_handler_t::replace);
    }

    // Members missing from the text keep the record's defaults; a member of the wrong type is an
    // error naming the source and the member.
    template <class T>
    [[nodiscard]] static Result<T> FromText(std::string_view text, std::string_view sourceName)
    {
        auto parsed = Parse(text, sourceName);
        if (!parsed)
            return Result<T>::Failure(parsed.Error());
        return FromValue<T>(*parsed, sourceName);
    }

    template <class T>
    [[nodiscard]] static Result<T> FromValue(const Value& value, std::string_view sourceName)
    {
        try {
            T record {};
            value.get_to(record);
            return Result<T>::Success(std::move(record));
        } catch (const MemberError& error) {
            return Result<T>::Failure(DescribeMemberError(sourceName, error.Path(), error.what()));
        } catch (const nlohmann::json::exception& error) {
            return Result<T>::Failure(DescribeMemberError(sourceName, {}, WithoutTag(error.what())));
        }
    }

    // Used by LK_JSON_RECORD.
    template <JsonValue J> static void RequireObject(const J& json)
    {
        if (!json.is_object())
            throw MemberError({}, std::string("expected an object, but found ") + json.type_name());
    }

    template <JsonValue J, class T> static void ReadMember(const J& object, const char* name, T& field)
    {
        auto found = object.find(name);
        if (found == object.end())
            return;
        try {
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
                ReadWholeNumber(*found, field);
            else
                found->get_to(field);
        } catch (const MemberError& error) {
            throw MemberError(
                error.Path().empty() ? name : std::string(name) + "." + error.Path(), error.what());
        } catch (const nlohmann::json::exception& error) {
            throw MemberError(name, WithoutTag(error.what()));
        }
    }

private:
    // nlohmann would turn true into 1 and 2.5 into 2, and wrap numbers too large for the field;
    // all three are faults in the text, not values.
    template <JsonValue J, class T> static void ReadWholeNumber(const J& json, T& field)
    {
        if (json.is_number_unsigned()) {
            auto number = json.template get<uint64_t>();
            if (!std::in_range<T>(number))
                throw MemberError({}, "number " + std::to_string(number) + " is out of range");
            field = static_cast<T>(number);
        } else if (json.is_number_integer()) {
            auto number = json.template get<int64_t>();
            if (!std::in_range<T>(number))
                throw MemberError({}, "number " + std::to_string(number) + " is out of range");
            field = static_cast<T>(number);
        } else if (json.is_number_float()) {
            auto number = json.template get<double>();
            if (std::trunc(number) != number || !InWholeRange<T>(number))
                throw MemberError({}, "expected a whole number, but found " + json.dump());
            field = static_cast<T>(number);
        } else {
            throw MemberError({}, std::string("expected a number, but found ") + json.type_name());
        }
    }

    template <class T> static bool InWholeRange(double number)
    {
        // Compared as doubles: the limits of 64-bit integers round up, hence the strict upper bound.
        return number >= static_cast<double>(std::numeric_limits<T>::min())
            && number < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    }

    static std::string DescribeMemberError(
        std::string_view sourceName, std::string_view path, std::string_view what);
    // Drops nlohmann's "[json.exception.type_error.302] " tag, which means nothing to a reader.
    static std::string WithoutTag(std::string_view what);
};

} // namespace engine

#define LK_JSON_WRITE_MEMBER(member) json[#member] = record.member;
#define LK_JSON_READ_MEMBER(member) ::engine::Json::ReadMember(json, #member, record.member);

// Maps a record to a JSON object by member name, in declaration order, for both nlohmann::json and
// nlohmann::ordered_json. Members missing from a text keep their defaults. Use it in the record's
// own namespace, as with NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT.
#define LK_JSON_RECORD(Type, ...)                                                                            \
    template <::engine::JsonValue LkJson> void to_json(LkJson& json, const Type& record)                     \
    {                                                                                                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LK_JSON_WRITE_MEMBER, __VA_ARGS__))                         \
    }                                                                                                        \
    template <::engine::JsonValue LkJson> void from_json(const LkJson& json, Type& record)                   \
    {                                                                                                        \
        ::engine::Json::RequireObject(json);                                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(LK_JSON_READ_MEMBER, __VA_ARGS__))                          \
    }
