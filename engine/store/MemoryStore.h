#pragma once

#include "engine/store/KeyValueStore.h"

#include <map>

namespace engine {

// The store for unit tests: everything in memory. Flush succeeds unless a test makes it fail, as a
// full disk would.
class MemoryStore final : public KeyValueStore {
public:
    [[nodiscard]] bool HasKey(std::string_view key) const override;
    [[nodiscard]] int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const override;
    [[nodiscard]] std::string GetString(
        std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int64_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    bool Flush() override;
    [[nodiscard]] std::vector<std::pair<std::string, Value>> Entries() const override;

    // Lets a test check that the code under test flushed what it wrote.
    [[nodiscard]] bool HasUnflushedChanges() const { return unflushed; }
    [[nodiscard]] int FlushCount() const { return flushCount; }
    void SetFlushFails(bool fails) { flushFails = fails; }
    void SetFolder(std::filesystem::path path) { folder = std::move(path); }
    [[nodiscard]] std::filesystem::path Folder() const override { return folder; }

private:
    void Remember(std::string_view key);

    std::map<std::string, Value, std::less<>> values;
    // The durable value (none for an absent key) of every key changed since the last flush.
    std::map<std::string, std::optional<Value>, std::less<>> durable;
    std::filesystem::path folder;
    bool flushFails = false;
    bool unflushed = false;
    int flushCount = 0;
};

} // namespace engine
