/*
 * Turns JSON text into a value or into an error that names the source and, where known, the place
 * of the fault. Parse first runs a cheap scan for faults of shape, and only text that passes
 * reaches nlohmann, whose exceptions are caught here and turned into failures. Both routes count
 * bytes from 1 in their messages.
 */
#include "engine/text/Json.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine {

namespace {

struct TextPosition {
    size_t line = 1;
    size_t column = 1;
};

// nlohmann reports the 1-based offset of the last byte it read.
TextPosition PositionOf(std::string_view text, size_t byte)
{
    auto end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    TextPosition position;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
    return position;
}

// The detail after nlohmann's own "parse error at line 1, column 2: " prefix.
std::string_view ParseDetail(std::string_view message)
{
    auto colon = message.find(": ");
    return colon == std::string_view::npos ? message : message.substr(colon + 2);
}

} // namespace

std::optional<Json::ShapeFault> Json::FindShapeFault(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\0')
            return ShapeFault { i, "a NUL byte, which no JSON text may hold" };
        // Brackets inside a string are not nesting, and an escaped quote does not end the string.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 64 open levels pass; the 65th opening bracket is the fault.
            if (++depth > kMaxDepth)
                return ShapeFault { i, fmt::format("nested deeper than {} levels", kMaxDepth) };
        } else if (c == ']' || c == '}') {
            // Stray closing brackets can take this below zero; the parser rejects them later.
            --depth;
        }
    }
    return std::nullopt;
}

Result<Json::Value> Json::Parse(std::string_view text, std::string_view sourceName)
{
    if (auto fault = FindShapeFault(text)) {
        auto position = PositionOf(text, fault->byte + 1);
        return Result<Value>::Failure(fmt::format("{}: malformed JSON at line {}, column {} (byte {}): {}",
            sourceName, position.line, position.column, fault->byte + 1, fault->detail));
    }
    try {
        return Result<Value>::Success(Value::parse(text.data(), text.data() + text.size()));
    } catch (const nlohmann::json::parse_error& error) {
        auto position = PositionOf(text, error.byte);
        // ParseDetail returns a view into WithoutTag's temporary string, which lives only until
        // this full expression ends, so the view must not be stored.
        return Result<Value>::Failure(fmt::format("{}: malformed JSON at line {}, column {} (byte {}): {}",
            sourceName, position.line, position.column, error.byte, ParseDetail(WithoutTag(error.what()))));
    } catch (const nlohmann::json::exception& error) {
        // Only a parse_error carries a byte offset, so no position is given here.
        return Result<Value>::Failure(
            fmt::format("{}: malformed JSON: {}", sourceName, WithoutTag(error.what())));
    }
}

std::string Json::DescribeMemberError(
    std::string_view sourceName, std::string_view path, std::string_view what)
{
    if (path.empty())
        return fmt::format("{}: {}", sourceName, what);
    return fmt::format("{}: member '{}': {}", sourceName, path, what);
}

std::string Json::WithoutTag(std::string_view what)
{
    if (what.starts_with("[json.exception.")) {
        auto close = what.find("] ");
        if (close != std::string_view::npos)
            what.remove_prefix(close + 2);
    }
    return std::string(what);
}

} // namespace engine
