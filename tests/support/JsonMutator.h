#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace test {

using nlohmann::json;

// Values typed into a member's place as raw text: numbers past every bound, every wrong kind,
// nesting at and past the limit, and texts no reader expects.
inline std::vector<std::string> OddValues()
{
    std::vector<std::string> values = { "1e999", "-1e999", "1e308", "-1e308", "4.9e-324",
        "1" + std::string(400, '0'), "-1" + std::string(400, '9'), "18446744073709551616",
        "18446744073709551615", "-9223372036854775809", "4294967297", "2147483648", "-2147483649", "-1", "0",
        "-0.0", "0.5", "600.0001", "1e-400", "true", "false", "null", "\"\"", "\"x\"", "[]", "{}",
        "[1,\"a\",null]", "{\"a\":{\"b\":[]}}", "\"\\u0000\"", "\"\\ud800\"", "\"\xff\xfe\"", "\"a\\r\\nb\"",
        "\"http://127.0.0.1:7070\"", "[\"http://u:p@h.example\"]", "\"" + std::string(5000, 'A') + "\"" };
    for (int depth : { 60, 63, 64, 65, 300 })
        values.push_back(std::string(depth, '[') + std::string(depth, ']'));
    values.push_back(std::string(70, '{') + std::string(70, '}'));
    return values;
}

// Every member path of the value, objects and lists included.
inline void Paths(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& paths)
{
    paths.push_back(at);
    if (value.is_object()) {
        for (const auto& item : value.items())
            Paths(item.value(), at / item.key(), paths);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            Paths(value[i], at / i, paths);
    }
}

// Mutants of a JSON text for the readers' fuzz tests, from a fixed seed: a member replaced by an odd
// value, truncation, spliced or flipped bytes, deep nesting around the whole, or random bytes.
class JsonMutator {
public:
    JsonMutator(std::string original, uint32_t seed)
        : original(std::move(original))
        , parsed(json::parse(this->original))
        , random(seed)
        , odd(OddValues())
    {
        Paths(parsed, json::json_pointer(), paths);
    }

    std::string Next()
    {
        switch (Pick(8)) {
        case 0:
        case 1:
        case 2:
            return Replaced();
        case 3:
            return original.substr(0, Pick(original.size()));
        case 4:
            return Spliced();
        case 5:
            return Flipped();
        case 6: {
            // Deep nesting around the whole file.
            size_t depth = 55 + Pick(20);
            return std::string(depth, '[') + original + std::string(depth, ']');
        }
        default:
            return RandomBytes();
        }
    }

private:
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); }

    // A setting replaced by an odd value written as raw text, so that numbers reach the parser as typed.
    std::string Replaced()
    {
        json copy = parsed;
        const json::json_pointer& at = paths[Pick(paths.size())];
        const std::string marker = "@@odd@@";
        if (at.empty())
            return odd[Pick(odd.size())];
        copy[at] = marker;
        std::string text = copy.dump();
        text.replace(text.find("\"" + marker + "\""), marker.size() + 2, odd[Pick(odd.size())]);
        return text;
    }

    std::string Spliced()
    {
        std::string text = original;
        size_t from = Pick(text.size());
        size_t length = Pick(text.size() - from + 1);
        if (Pick(2) == 0)
            text.erase(from, length);
        else
            text.insert(Pick(text.size() + 1), original.substr(from, length));
        return text;
    }

    std::string Flipped()
    {
        std::string text = original;
        for (size_t n = 1 + Pick(4); n > 0; --n)
            text[Pick(text.size())] = static_cast<char>(Pick(256));
        return text;
    }

    std::string RandomBytes()
    {
        std::string text(Pick(200), '\0');
        for (char& c : text)
            c = static_cast<char>(Pick(256));
        return text;
    }

    std::string original;
    json parsed;
    std::mt19937 random;
    std::vector<std::string> odd;
    std::vector<json::json_pointer> paths;
};

} // namespace test
