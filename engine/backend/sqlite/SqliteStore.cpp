#include "engine/store/SqliteStore.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {

namespace {

// A value column without a declared type keeps integers as integers and texts as texts.
constexpr const char* kCreateTable
    = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert
    = "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kLoad = "SELECT key, value FROM prefs";

// A new store is made of small pages, so that a flush of a key or two adds a kilobyte or two to the
// write-ahead log rather than four. The log is copied into the database once it holds about
// kCheckpointBytes (stores made with larger pages keep them and reach that in fewer pages), and cut
// back to kJournalSizeLimit when it starts over after an unusually large commit.
constexpr int kPageSize = 1024;
constexpr int kCheckpointBytes = 40 * 1024;
constexpr int kJournalSizeLimit = 64 * 1024;

enum class Verdict { Opened, Damaged, InUse, Failed };

struct Attempt {
    Verdict verdict = Verdict::Opened;
    std::string reason;
};

std::string SystemError(int error)
{
    return std::strerror(error);
}

// Only a file that is not a database, or one SQLite finds broken, counts as damaged: a locked
// or unreadable file is left alone, since moving it aside would lose a good store.
Attempt FromCode(sqlite3* db, int rc)
{
    int primary = rc & 0xff;
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return { Verdict::Damaged, message };
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return { Verdict::InUse, "it is in use by another copy of the game (" + message + ")" };
    if (rc == SQLITE_CANTOPEN_SYMLINK)
        return { Verdict::Failed,
            "it has become a symbolic link, which the game does not follow; remove it" };
    return { Verdict::Failed, message };
}

bool BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return false;
    // A null pointer would bind NULL rather than an empty text.
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC)
        == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

void SyncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

constexpr const char* kCompanions[] = { "-wal", "-journal", "-shm" };

// What one open made in the data folder, so that an open that fails can take it away again and a
// start that cannot open the store leaves the folder as it found it.
struct Made {
    std::vector<std::filesystem::path> folders;
    // The store file, when this open created it, told apart from one put in its place since.
    std::optional<std::pair<dev_t, ino_t>> file;
    // The journals that were absent when the folder was checked; SQLite makes them itself.
    std::vector<std::string> journals;
};

// The file is made here rather than by SQLite so that it is the player's alone from the first
// byte; SQLite gives its journal files the same mode. Nothing in the folder is followed as a link,
// since SQLite would otherwise write wherever a planted link points, and a journal that SQLite could
// not use (a pipe, a folder) is named now rather than failing every save later.
bool PrepareFile(const std::filesystem::path& file, std::string& reason, Made& made)
{
    auto folder = file.parent_path();
    if (!DataFolder::Prepare(folder, reason, &made.folders))
        return false;
    struct stat before { };
    bool existed = ::lstat(file.c_str(), &before) == 0;
    int fd = DataFolder::Open(file, O_RDWR | O_CREAT, reason);
    if (fd < 0)
        return false;
    if (struct stat info {}; !existed && ::fstat(fd, &info) == 0)
        made.file = std::pair(info.st_dev, info.st_ino);
    ::close(fd);
    if (!existed)
        SyncFolder(folder);
    for (const char* suffix : kCompanions) {
        auto companion = file.string() + suffix;
        if (!DataFolder::CheckUsable(companion, reason))
            return false;
        if (struct stat info {}; ::lstat(companion.c_str(), &info) != 0)
            made.journals.push_back(companion);
    }
    return true;
}

void RemoveMade(const std::filesystem::path& file, const Made& made)
{
    struct stat info { };
    for (const auto& journal : made.journals) {
        if (::lstat(journal.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(journal.c_str());
    }
    if (made.file && ::lstat(file.c_str(), &info) == 0 && std::pair(info.st_dev, info.st_ino) == *made.file)
        ::unlink(file.c_str());
    DataFolder::RemoveMade(made.folders);
    if (made.file || !made.journals.empty())
        SyncFolder(file.parent_path());
}

// SQLite refuses a link anywhere in the path it is given, where the game refuses only links inside
// the data folder: it is given the folder's real path, and the file in it is still not followed.
bool RealPath(const std::filesystem::path& file, std::filesystem::path& real, std::string& reason)
{
    auto folder = file.parent_path();
    std::error_code ec;
    auto realFolder = std::filesystem::canonical(folder.empty() ? "." : folder, ec);
    if (ec) {
        reason = fmt::format("the folder {} cannot be resolved ({})", folder.string(), ec.message());
        return false;
    }
    real = realFolder / file.filename();
    return true;
}

bool MoveFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without RENAME_NOREPLACE: check first, which is enough for one game at a time.
    std::error_code ec;
    if (std::filesystem::exists(to, ec)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Renames the damaged file to "<file>.corrupt-<N>" with the first N that is free, taking its
// journal along so that the pair can still be examined; nothing existing is ever replaced.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& target, std::string& reason)
{
    for (int n = 1; n < 10000; ++n) {
        target = file;
        target += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(target, ec) || std::filesystem::exists(target.string() + "-wal", ec)
            || std::filesystem::exists(target.string() + "-journal", ec))
            continue;
        if (!MoveFile(file, target)) {
            if (errno == EEXIST)
                continue;
            reason = fmt::format("it cannot be renamed to {} ({})", target.string(), SystemError(errno));
            return false;
        }
        for (const char* suffix : { "-wal", "-journal" }) {
            auto journal = file.string() + suffix;
            if (std::filesystem::exists(journal, ec) && !MoveFile(journal, target.string() + suffix))
                Log::Warn("Cannot move {} beside {}: {}", journal, target.string(), SystemError(errno));
        }
        std::filesystem::remove(file.string() + "-shm", ec);
        SyncFolder(file.parent_path());
        return true;
    }
    reason = "there is no free name to keep it under";
    return false;
}

} // namespace

struct SqliteStore::Impl {
    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() { Close(); }

    Attempt Connect();
    int PageSize();
    Attempt Check();
    Attempt Load();
    bool Execute(sqlite3_stmt* statement);
    bool Write(const std::string& key);
    void Remember(std::string_view key);
    void Close();

    std::filesystem::path file;
    // The file under its folder's real path, as SQLite is given it.
    std::filesystem::path realFile;
    StoreJournal journal = StoreJournal::WriteAhead;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    std::map<std::string, Value, std::less<>> values;
    // The value on disk (none for an absent key) of every key changed since the last flush.
    std::map<std::string, std::optional<Value>, std::less<>> durable;

    bool recovered = false;
    std::filesystem::path setAside;
    std::string recoveryReason;
};

void SqliteStore::Impl::Close()
{
    for (auto** statement : { &upsert, &erase, &begin, &commit, &rollback }) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db && sqlite3_close(db) != SQLITE_OK)
        Log::Error("Closing the player's store {} failed: {}", file.string(), sqlite3_errmsg(db));
    db = nullptr;
}

Attempt SqliteStore::Impl::Connect()
{
    int rc = sqlite3_open_v2(
        realFile.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK)
        return FromCode(db, rc);
    sqlite3_extended_result_codes(db, 1);

    // Exclusive locking keeps a second copy of the game from writing over this one's memory, and
    // lets write-ahead logging run without a shared-memory file. The page size only takes on a file
    // that is still empty, so it goes first.
    const char* journalMode
        = journal == StoreJournal::WriteAhead ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE";
    auto pageSize = fmt::format("PRAGMA page_size = {}", kPageSize);
    auto sizeLimit = fmt::format("PRAGMA journal_size_limit = {}", kJournalSizeLimit);
    for (const char* pragma : { pageSize.c_str(), "PRAGMA locking_mode = EXCLUSIVE", journalMode,
             "PRAGMA synchronous = FULL", sizeLimit.c_str() }) {
        rc = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return FromCode(db, rc);
    }
    int pages = std::max(1, kCheckpointBytes / std::max(1, PageSize()));
    rc = sqlite3_wal_autocheckpoint(db, pages);
    if (rc != SQLITE_OK)
        return FromCode(db, rc);

    rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return FromCode(db, rc);
    Attempt attempt = Check();
    if (attempt.verdict == Verdict::Opened)
        attempt = Load();
    if (attempt.verdict != Verdict::Opened) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return attempt;
    }
    rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return FromCode(db, rc);

    for (auto [statement, sql] : { std::pair { &upsert, kUpsert }, { &erase, kDelete },
             { &begin, "BEGIN IMMEDIATE" }, { &commit, "COMMIT" }, { &rollback, "ROLLBACK" } }) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK)
            return FromCode(db, rc);
    }
    return {};
}

int SqliteStore::Impl::PageSize()
{
    sqlite3_stmt* statement = nullptr;
    int size = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        size = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return size;
}

Attempt SqliteStore::Impl::Check()
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        return FromCode(db, rc);
    std::string verdict;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (verdict.empty())
            verdict = ColumnText(statement, 0);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        return FromCode(db, rc);
    if (verdict != "ok")
        return { Verdict::Damaged, "its integrity check failed: " + verdict };

    std::vector<std::string> tables;
    rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
        -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        return FromCode(db, rc);
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        tables.push_back(ColumnText(statement, 0));
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        return FromCode(db, rc);

    if (tables.empty()) {
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? Attempt {} : FromCode(db, rc);
    }
    if (tables != std::vector<std::string> { "prefs" })
        return { Verdict::Damaged, "it holds tables other than the game's" };

    std::vector<std::string> columns;
    rc = sqlite3_prepare_v2(
        db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        return FromCode(db, rc);
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        columns.push_back(ColumnText(statement, 0));
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        return FromCode(db, rc);
    if (columns != std::vector<std::string> { "key", "value" })
        return { Verdict::Damaged, "its table has an unexpected layout" };
    return {};
}

Attempt SqliteStore::Impl::Load()
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, kLoad, -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        return FromCode(db, rc);
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto key = ColumnText(statement, 0);
        switch (sqlite3_column_type(statement, 1)) {
        case SQLITE_INTEGER:
            values.insert_or_assign(std::move(key), static_cast<int64_t>(sqlite3_column_int64(statement, 1)));
            break;
        case SQLITE_TEXT:
            values.insert_or_assign(std::move(key), ColumnText(statement, 1));
            break;
        default:
            // Only an outside edit leaves such a value; dropping the whole store for it would lose
            // far more than the one key, which reads as absent and is left untouched in the file.
            Log::Warn("The player's store {} holds a value under '{}' that is neither a number nor a text; "
                      "it is ignored",
                file.string(), key);
            break;
        }
    }
    Attempt attempt;
    if (rc != SQLITE_DONE)
        attempt = FromCode(db, rc);
    sqlite3_finalize(statement);
    if (attempt.verdict != Verdict::Opened)
        values.clear();
    return attempt;
}

bool SqliteStore::Impl::Execute(sqlite3_stmt* statement)
{
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool SqliteStore::Impl::Write(const std::string& key)
{
    auto found = values.find(key);
    if (found == values.end())
        return BindText(erase, 1, key) && Execute(erase);
    if (!BindText(upsert, 1, key))
        return false;
    bool bound = std::visit(
        [&](const auto& value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int64_t>)
                return sqlite3_bind_int64(upsert, 2, value) == SQLITE_OK;
            else
                return BindText(upsert, 2, value);
        },
        found->second);
    if (!bound) {
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        return false;
    }
    return Execute(upsert);
}

void SqliteStore::Impl::Remember(std::string_view key)
{
    if (durable.find(key) != durable.end())
        return;
    auto found = values.find(key);
    durable.emplace(std::string(key), found == values.end() ? std::nullopt : std::optional(found->second));
}

SqliteStore::SqliteStore(std::unique_ptr<Impl> impl)
    : impl(std::move(impl))
{
}

SqliteStore::~SqliteStore()
{
    if (impl && !impl->durable.empty())
        Log::Warn("The player's store {} closes with {} unflushed changes", impl->file.string(),
            impl->durable.size());
}

std::unique_ptr<SqliteStore> SqliteStore::Open(
    const std::filesystem::path& file, std::string* error, StoreJournal journal)
{
    Made made;
    auto impl = std::make_unique<Impl>();
    auto fail = [&](const std::string& reason, Verdict verdict = Verdict::Failed) {
        auto message = fmt::format("Cannot open the player's store {}: {}", file.string(), reason);
        Log::Error("{}", message);
        if (error)
            *error = message;
        impl->Close();
        // What another copy of the game holds open may have been made by it a moment ago.
        if (verdict != Verdict::InUse)
            RemoveMade(file, made);
        return std::unique_ptr<SqliteStore>();
    };
    if (file.empty())
        return fail("no file was named");

    impl->file = file;
    impl->journal = journal;
    std::string reason;
    if (!PrepareFile(file, reason, made) || !RealPath(file, impl->realFile, reason))
        return fail(reason);

    Attempt attempt = impl->Connect();
    if (attempt.verdict == Verdict::Damaged) {
        impl->Close();
        impl->values.clear();
        if (!MoveAside(file, impl->setAside, reason))
            return fail(fmt::format("it is damaged ({}) and {}", attempt.reason, reason));
        Log::Error("The player's store {} is damaged ({}); it is kept as {} and a fresh store is started",
            file.string(), attempt.reason, impl->setAside.string());
        impl->recovered = true;
        impl->recoveryReason = attempt.reason;
        if (!PrepareFile(file, reason, made))
            return fail(reason);
        attempt = impl->Connect();
    }
    if (attempt.verdict != Verdict::Opened)
        return fail(attempt.reason, attempt.verdict);
    if (error)
        error->clear();
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(impl)));
}

bool SqliteStore::HasKey(std::string_view key) const
{
    return impl->values.find(key) != impl->values.end();
}

int64_t SqliteStore::GetInt(std::string_view key, int64_t defaultValue) const
{
    auto found = impl->values.find(key);
    if (found == impl->values.end())
        return defaultValue;
    auto* number = std::get_if<int64_t>(&found->second);
    return number ? *number : defaultValue;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto found = impl->values.find(key);
    if (found == impl->values.end())
        return std::string(defaultValue);
    auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string(defaultValue);
}

void SqliteStore::SetInt(std::string_view key, int64_t value)
{
    impl->Remember(key);
    impl->values.insert_or_assign(std::string(key), value);
}

void SqliteStore::SetString(std::string_view key, std::string_view value)
{
    impl->Remember(key);
    impl->values.insert_or_assign(std::string(key), std::string(value));
}

void SqliteStore::DeleteKey(std::string_view key)
{
    auto found = impl->values.find(key);
    if (found == impl->values.end())
        return;
    impl->Remember(key);
    impl->values.erase(found);
}

bool SqliteStore::Flush()
{
    if (impl->durable.empty())
        return true;
    bool written = impl->Execute(impl->begin);
    for (auto entry = impl->durable.begin(); written && entry != impl->durable.end(); ++entry)
        written = impl->Write(entry->first);
    written = written && impl->Execute(impl->commit);
    if (!written) {
        Log::Error("Saving the player's store {} failed: {}", impl->file.string(), sqlite3_errmsg(impl->db));
        if (!sqlite3_get_autocommit(impl->db))
            impl->Execute(impl->rollback);
        // What the game reads from now on is what the disk holds; a caller that still wants a
        // change makes it again.
        for (auto& [key, value] : impl->durable) {
            if (value)
                impl->values.insert_or_assign(key, std::move(*value));
            else
                impl->values.erase(key);
        }
        impl->durable.clear();
        return false;
    }
    impl->durable.clear();
    return true;
}

std::vector<std::pair<std::string, KeyValueStore::Value>> SqliteStore::Entries() const
{
    return { impl->values.begin(), impl->values.end() };
}

const std::filesystem::path& SqliteStore::File() const
{
    return impl->file;
}

bool SqliteStore::WasRecovered() const
{
    return impl->recovered;
}

const std::filesystem::path& SqliteStore::SetAsideFile() const
{
    return impl->setAside;
}

const std::string& SqliteStore::RecoveryReason() const
{
    return impl->recoveryReason;
}

bool SqliteStore::HasUnflushedChanges() const
{
    return !impl->durable.empty();
}

std::filesystem::path SqliteStore::Folder() const
{
    return impl->file.parent_path();
}

} // namespace engine
