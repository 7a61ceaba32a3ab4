#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The player's persistent key-value store of integers and texts. Writes are buffered until
// Flush, which makes them durable: once Flush returns true they survive a crash or power loss.
// A flush that fails puts every unflushed value back to what is durable, so nothing the game reads
// afterwards was never saved.
class KeyValueStore {
public:
    using Value = std::variant<int64_t, std::string>;

    virtual ~KeyValueStore() = default;

    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    // The stored integer, or the default when the key is absent or holds a text.
    [[nodiscard]] virtual int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const = 0;
    // The stored text, or the default when the key is absent or holds an integer.
    [[nodiscard]] virtual std::string GetString(
        std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int64_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Writes every change since the last flush durably; false (and a log line) when it could not,
    // and then those changes are undone in memory too.
    virtual bool Flush() = 0;
    // Every key with its value, ordered by key.
    [[nodiscard]] virtual std::vector<std::pair<std::string, Value>> Entries() const = 0;
    // The folder the store lives in, for messages to the player; empty when it has none.
    [[nodiscard]] virtual std::filesystem::path Folder() const { return {}; }
};

} // namespace engine
