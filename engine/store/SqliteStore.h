#pragma once

#include "engine/store/KeyValueStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// How a flush is made durable. Both sync every commit to the disk; write-ahead needs one sync per
// flush (and a few more at each checkpoint, every score of flushes or so) where the rollback journal
// needs several, so it is the default (see bench/StoreBench.cpp).
enum class StoreJournal { WriteAhead, Rollback };

// The player's store in an SQLite file in the data folder, readable by the player alone. Every
// value is read into memory on open; writes change memory at once and reach the file, all together
// in one transaction, on Flush; a flush the disk refuses puts memory back to what the file holds.
// While it is open no other store (or second game) can open the file.
class SqliteStore final : public KeyValueStore {
public:
    // Null with *error naming the file when it cannot be opened (its folder cannot be made, it or
    // one of its journals is a folder, a pipe or a link, it is read-only or another user's, it is in
    // use, the disk refuses); what this open made, file and folders, is removed again then. The
    // folder may be reached through links. A damaged store file is not such a failure: it is renamed
    // aside and a fresh store opened, which WasRecovered() then reports.
    [[nodiscard]] static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file,
        std::string* error = nullptr, StoreJournal journal = StoreJournal::WriteAhead);

    // Unflushed writes are dropped: the owner (PlayerPrefs) flushes before it lets go.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    [[nodiscard]] bool HasKey(std::string_view key) const override;
    [[nodiscard]] int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const override;
    [[nodiscard]] std::string GetString(
        std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int64_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    bool Flush() override;
    [[nodiscard]] std::vector<std::pair<std::string, Value>> Entries() const override;
    [[nodiscard]] std::filesystem::path Folder() const override;

    [[nodiscard]] const std::filesystem::path& File() const;
    // True when the file found on open was damaged and has been kept aside under SetAsideFile().
    [[nodiscard]] bool WasRecovered() const;
    [[nodiscard]] const std::filesystem::path& SetAsideFile() const;
    // What was wrong with the damaged file, for the message to the player; empty when nothing was.
    [[nodiscard]] const std::string& RecoveryReason() const;
    [[nodiscard]] bool HasUnflushedChanges() const;

private:
    struct Impl;
    explicit SqliteStore(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl;
};

} // namespace engine
