#include "engine/store/MemoryStore.h"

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

void MemoryStore::SetInt(std::string_view key, int64_t value)
{
    values.insert_or_assign(std::string(key), value);
    unflushed = true;
}

void MemoryStore::SetString(std::string_view key, std::string_view value)
{
    values.insert_or_assign(std::string(key), std::string(value));
    unflushed = true;
}

void MemoryStore::DeleteKey(std::string_view key)
{
    auto found = values.find(key);
    if (found == values.end())
        return;
    values.erase(found);
    unflushed = true;
}

bool MemoryStore::Flush()
{
    unflushed = false;
    ++flushCount;
    return true;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> MemoryStore::Entries() const
{
    return { values.begin(), values.end() };
}

} // namespace engine
