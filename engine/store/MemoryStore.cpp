/*
 * Keeps the current values in one map and, in a second, what each key changed since the last flush
 * held before. Reads use only the first map, so they see a write at once. Every change calls
 * Remember before it touches the values, which lets Flush either forget the old ones or, when made
 * to fail, put them back.
 */
#include "engine/store/MemoryStore.h"

#include "engine/core/Log.h"

namespace engine {

bool MemoryStore::HasKey(std::string_view key) const
{
    return values.find(key) != values.end();
}

int64_t MemoryStore::GetInt(std::string_view key, int64_t defaultValue) const
{
    auto found = values.find(key);
    if (found == values.end())
        return defaultValue;
    auto* number = std::get_if<int64_t>(&found->second);
    return number ? *number : defaultValue;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto found = values.find(key);
    if (found == values.end())
        return std::string(defaultValue);
    auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string(defaultValue);
}

void MemoryStore::Remember(std::string_view key)
{
    // Only the first change after a flush is recorded: going from 1 to 2 to 3 keeps 1, since 2 was
    // never durable.
    if (durable.find(key) != durable.end())
        return;
    auto found = values.find(key);
    // A new key is remembered as nullopt, so a failed flush erases it instead of restoring a
    // value.
    durable.emplace(std::string(key), found == values.end() ? std::nullopt : std::optional(found->second));
}

void MemoryStore::SetInt(std::string_view key, int64_t value)
{
    Remember(key);
    values.insert_or_assign(std::string(key), value);
    unflushed = true;
}

void MemoryStore::SetString(std::string_view key, std::string_view value)
{
    Remember(key);
    values.insert_or_assign(std::string(key), std::string(value));
    unflushed = true;
}

void MemoryStore::DeleteKey(std::string_view key)
{
    auto found = values.find(key);
    if (found == values.end())
        return;
    Remember(key);
    values.erase(found);
    unflushed = true;
}

bool MemoryStore::Flush()
{
    ++flushCount;
    // With nothing unflushed, the flush succeeds even while failure is switched on.
    if (flushFails && unflushed) {
        Log::Error("Saving the player's store failed: writes are refused");
        for (auto& [key, value] : durable) {
            if (value)
                values.insert_or_assign(key, std::move(*value));
            else
                values.erase(key);
        }
        durable.clear();
        unflushed = false;
        return false;
    }
    durable.clear();
    unflushed = false;
    return true;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> MemoryStore::Entries() const
{
    return { values.begin(), values.end() };
}

} // namespace engine
