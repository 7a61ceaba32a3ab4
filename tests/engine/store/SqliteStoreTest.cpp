/*
 * Tests the SQLite store on real files: what a flush makes lasting, which files an open repairs,
 * replaces or refuses, and what remains after the disk refuses a write. Open() in the fixture uses
 * the path in file, which a test may change first. A store must be closed, by reset() or the end
 * of a scope, before its file is opened again, because a second open is refused while the first
 * store lives. Later tests use helpers that list a folder, add up the journal sizes and lower the
 * process's file size limit.
 */
#include "engine/store/SqliteStore.h"

#include "engine/store/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::SqliteStore;

namespace {

class SqliteStoreTest : public ::testing::Test {
protected:
    StoreTestFolder folder;
    // Built from folder, so it must stay declared after it.
    std::filesystem::path file = folder / "prefs.db";

    // Reports a failed open with the store's own message and returns null. Tests that expect a
    // refusal call SqliteStore::Open directly.
    std::unique_ptr<SqliteStore> Open()
    {
        std::string error;
        auto store = SqliteStore::Open(file, &error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    // Gives the permission bits alone. stat follows links, so for a link this would be the mode of
    // its target.
    static unsigned Mode(const std::filesystem::path& path)
    {
        struct stat info { };
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 0777;
    }
};

TEST_F(SqliteStoreTest, Reopen_ReadsBackOnlyWhatWasFlushed)
{
    {
        auto store = Open();
        store->SetInt("coins", 100);
        store->SetString("theme", "green");
        ASSERT_TRUE(store->Flush());
        store->SetInt("coins", 999);
        store->SetInt("unsaved", 1);
        store->DeleteKey("theme");
        // The store is destroyed with these changes pending and must drop them: coins reads 100
        // afterwards, not 999, and the deleted theme is back.
        EXPECT_TRUE(store->HasUnflushedChanges());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 100);
    EXPECT_EQ(store->GetString("theme"), "green");
    EXPECT_FALSE(store->HasKey("unsaved"));
    // Closing without a flush is not mistaken for damage.
    EXPECT_FALSE(store->WasRecovered());
}

TEST_F(SqliteStoreTest, Flush_WritesEveryChangeSinceTheLastOne)
{
    auto store = Open();
    for (int round = 0; round < 3; ++round) {
        // Each round overwrites the same 50 keys, so only the last one shows in the end: k7 goes
        // 7, 107, 207.
        for (int i = 0; i < 50; ++i)
            store->SetInt("k" + std::to_string(i), round * 100 + i);
        ASSERT_TRUE(store->Flush());
        EXPECT_FALSE(store->HasUnflushedChanges());
    }
    EXPECT_TRUE(store->Flush()) << "a flush with nothing pending still succeeds";
    store.reset();

    store = Open();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(store->GetInt("k" + std::to_string(i)), 200 + i);
}

TEST_F(SqliteStoreTest, Open_MakesTheFolderAndAPlayerOnlyFile)
{
    file = folder / "nested" / "data" / "prefs.db";
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("coins", 5);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(Mode(file), 0600u);
    // Checked while the store is open, because SQLite normally deletes the log when the last
    // connection closes.
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_EQ(Mode(file.string() + "-wal"), 0600u);
    store.reset();

    // Widens the mode to 0777; the next open has to narrow it again and keep the contents.
    std::filesystem::permissions(file, std::filesystem::perms::all);
    store = Open();
    EXPECT_EQ(Mode(file), 0600u) << "a store left readable by others is closed up again";
    EXPECT_EQ(store->GetInt("coins"), 5);
}

TEST_F(SqliteStoreTest, Open_KeepsADamagedFileAsideAndStartsFresh)
{
    // Makes a real store whose first 4096 bytes, with the database header, are intact while the
    // next 4096 are overwritten, so the header alone does not show the damage. The inner scope
    // closes the store first, which brings the data from the log into the main file. 400 values of
    // 40 bytes are 16000 bytes, enough for the file to reach past the overwritten range.
    auto realStoreWithBrokenPage = [&] {
        {
            auto store = Open();
            for (int i = 0; i < 400; ++i)
                store->SetString("key" + std::to_string(i), std::string(40, 'v'));
            EXPECT_TRUE(store->Flush());
        }
        auto bytes = StoreTestFolder::ReadBytes(file);
        EXPECT_GT(bytes.size(), 8192u);
        std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\xAB');
        return bytes;
    };
    struct Case {
        const char* name;
        std::function<std::string()> damage;
    };
    // The length 16 keeps the zero byte that ends SQLite's header text; with 4080 bytes of filler
    // the second case is 4096 bytes long.
    const std::vector<Case> cases {
        { "text that is no database",
            [] { return std::string("{\"coins\": 100} and other garbage\n") + std::string(5000, 'x'); } },
        { "a database header over garbage",
            [] { return std::string("SQLite format 3\0", 16) + std::string(4080, '\x7F'); } },
        { "a store with a broken page", realStoreWithBrokenPage },
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.name);
        // An empty folder for each case keeps the number of the set-aside copy at 1. It must be
        // emptied before damage() runs, since the last case saves a real store in it.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        auto bytes = damage.damage();
        StoreTestFolder::WriteBytes(file, bytes);

        std::string error;
        auto store = SqliteStore::Open(file, &error);
        ASSERT_TRUE(store) << error;
        EXPECT_TRUE(store->WasRecovered());
        EXPECT_FALSE(store->RecoveryReason().empty());
        EXPECT_EQ(store->SetAsideFile(), folder / "prefs.db.corrupt-1");
        EXPECT_EQ(StoreTestFolder::ReadBytes(store->SetAsideFile()), bytes);
        // The game goes on with defaults and can save again.
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_EQ(store->GetInt("coins", 10), 10);
        store->SetInt("coins", 20);
        ASSERT_TRUE(store->Flush());
        store.reset();

        store = Open();
        // Recovery is reported only by the open that performed it; the fresh file then opens
        // normally.
        EXPECT_FALSE(store->WasRecovered());
        EXPECT_EQ(store->GetInt("coins"), 20);
    }
}

TEST_F(SqliteStoreTest, Open_NeverOverwritesAnEarlierDamagedCopy)
{
    StoreTestFolder::WriteBytes(folder / "prefs.db.corrupt-1", "first");
    StoreTestFolder::WriteBytes(file, "second");
    // The temporary store closes at the end of this statement, which frees the file for the next
    // damaged contents. With number 1 taken beforehand, the copies get 2 and then 3.
    EXPECT_EQ(Open()->SetAsideFile(), folder / "prefs.db.corrupt-2");

    StoreTestFolder::WriteBytes(file, "third");
    EXPECT_EQ(Open()->SetAsideFile(), folder / "prefs.db.corrupt-3");

    EXPECT_EQ(StoreTestFolder::ReadBytes(folder / "prefs.db.corrupt-1"), "first");
    EXPECT_EQ(StoreTestFolder::ReadBytes(folder / "prefs.db.corrupt-2"), "second");
    EXPECT_EQ(StoreTestFolder::ReadBytes(folder / "prefs.db.corrupt-3"), "third");
}

TEST_F(SqliteStoreTest, Open_UnusablePathGivesAnErrorNamingIt)
{
    StoreTestFolder::WriteBytes(folder / "plain-file", "not a folder");
    std::filesystem::create_directories(folder / "a-folder");
    // The first path needs a folder where a plain file stands; the second names a folder where the
    // store file should be. Neither obstacle may be moved aside or changed.
    const std::vector<std::filesystem::path> paths {
        folder / "plain-file" / "prefs.db",
        folder / "a-folder",
    };
    for (const auto& path : paths) {
        std::string error;
        EXPECT_EQ(SqliteStore::Open(path, &error), nullptr) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    EXPECT_EQ(StoreTestFolder::ReadBytes(folder / "plain-file"), "not a folder");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a-folder"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "a-folder"));
}

TEST_F(SqliteStoreTest, Open_RefusesAStoreInUseWithoutMovingItAside)
{
    auto first = Open();
    first->SetInt("coins", 7);
    ASSERT_TRUE(first->Flush());

    std::string error;
    // The first store is still open here. Being in use must not be taken for damage, as setting
    // the file aside would pull it from under the first store, which goes on to save 8.
    EXPECT_EQ(SqliteStore::Open(file, &error), nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db.corrupt-1"));

    first->SetInt("coins", 8);
    EXPECT_TRUE(first->Flush());
    first.reset();
    EXPECT_EQ(Open()->GetInt("coins"), 8);
}

TEST_F(SqliteStoreTest, Journal_BothModesKeepFlushedValues)
{
    // Both modes use the same file in turn, and each value is read back by a store opened with the
    // default journal, so a change of mode must not lose it.
    for (auto journal : { engine::StoreJournal::Rollback, engine::StoreJournal::WriteAhead }) {
        auto store = SqliteStore::Open(file, nullptr, journal);
        ASSERT_TRUE(store);
        store->SetInt("mode", static_cast<int>(journal));
        ASSERT_TRUE(store->Flush());
        store.reset();
        EXPECT_EQ(Open()->GetInt("mode", -1), static_cast<int>(journal));
    }
}

} // namespace

TEST_F(SqliteStoreTest, Flush_RefusedByTheDiskLeavesMemoryAsTheFileHasIt)
{
    auto store = Open();
    store->SetInt("coins", 5);
    ASSERT_TRUE(store->Flush());

    // A file size limit makes the disk refuse the next commit as a full disk would.
    struct rlimit before { };
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Exceeding the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
    // the write fails with an error that the store can handle.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = before;
    // Leaves room for 1 KB more than the log holds now, far too little for the 256 KB diary. Only
    // the soft limit changes, so it can be raised again without special rights.
    tight.rlim_cur = std::filesystem::file_size(file.string() + "-wal") + 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    store->SetInt("coins", 50);
    store->SetString("diary", std::string(size_t { 256 } * 1024, 'x'));
    store->DeleteKey("coins-spent");
    // The result is checked only after the limit is lifted, so that other output of the process,
    // such as a test log sent to a file, does not meet it.
    bool saved = store->Flush();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(saved);
    EXPECT_EQ(store->GetInt("coins"), 5) << "a refused write is not shown as done";
    EXPECT_FALSE(store->HasKey("diary"));
    // The refused changes are dropped, not kept for another try: a caller who still wants them
    // must set them again before the next flush.
    EXPECT_FALSE(store->HasUnflushedChanges());

    store->SetInt("coins", 6);
    ASSERT_TRUE(store->Flush()) << "the store saves again once the disk takes writes";
    store.reset();
    EXPECT_EQ(Open()->GetInt("coins"), 6);
}

TEST_F(SqliteStoreTest, Open_RefusesLinksInTheDataFolderWithoutTouchingTheirTargets)
{
    auto outside = folder / "outside.txt";
    for (const char* link : { "prefs.db", "prefs.db-wal", "prefs.db-journal" }) {
        SCOPED_TRACE(link);
        std::filesystem::remove(folder / "prefs.db");
        StoreTestFolder::WriteBytes(outside, "the player's own notes");
        // Mode 0644 is wider than the 0600 an open gives its own files, so an open that followed
        // the link and tightened the mode would be noticed.
        std::filesystem::permissions(outside,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
        std::filesystem::create_symlink(outside, folder / link);

        std::string error;
        EXPECT_EQ(SqliteStore::Open(file, &error), nullptr);
        EXPECT_NE(error.find((folder / link).string()), std::string::npos) << error;
        EXPECT_NE(error.find("link"), std::string::npos) << error;
        EXPECT_EQ(StoreTestFolder::ReadBytes(outside), "the player's own notes");
        EXPECT_EQ(Mode(outside), 0644u) << "the link's target keeps its mode";
        std::filesystem::remove(folder / link);
    }
}

TEST_F(SqliteStoreTest, Open_ReportsAReadOnlyStoreAndLeavesItReadOnly)
{
    {
        auto store = Open();
        store->SetInt("coins", 5);
        ASSERT_TRUE(store->Flush());
    }
    // Too wide a mode is narrowed on open, but a missing write permission is reported and not
    // added.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    std::string error;
    EXPECT_EQ(SqliteStore::Open(file, &error), nullptr);
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(Mode(file), 0400u) << "the player's choice is not undone";
}

TEST_F(SqliteStoreTest, Open_ReportsAStoreOfAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    {
        auto store = Open();
        store->SetInt("coins", 5);
        ASSERT_TRUE(store->Flush());
    }
    // Root can still read and write the file after this, so the refusal has to come from looking
    // at the owner and not from a failed access.
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    std::string error;
    EXPECT_EQ(SqliteStore::Open(file, &error), nullptr);
    EXPECT_NE(error.find("another user"), std::string::npos) << error;
}

TEST_F(SqliteStoreTest, Open_MakesNewFoldersForThePlayerAlone)
{
    file = folder / "new" / "data" / "prefs.db";
    ASSERT_TRUE(Open());
    // Both levels that the open created are checked, not just the innermost.
    EXPECT_EQ(Mode(folder / "new"), 0700u);
    EXPECT_EQ(Mode(folder / "new" / "data"), 0700u);
}

namespace {

// Every file and folder under root, so that a test can say exactly what an open left behind.
std::set<std::string> Listing(const std::filesystem::path& root)
{
    // Being sorted, the set compares equal whatever order the folder is read in. It holds names
    // only, so a changed content or mode does not show.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        names.insert(std::filesystem::relative(entry.path(), root).string());
    return names;
}

// Adds up the sizes of both journal files, counting one that does not exist as 0. On failure
// file_size returns the largest possible number, which would wrap the sum, so ec decides whether
// it is used.
uint64_t JournalBytes(const std::filesystem::path& file)
{
    uint64_t bytes = 0;
    for (const char* suffix : { "-wal", "-journal" }) {
        std::error_code ec;
        auto size = std::filesystem::file_size(file.string() + suffix, ec);
        bytes += ec ? 0 : size;
    }
    return bytes;
}

// A file size limit makes the disk refuse every write as a full one would, for as long as it lives.
class FullDisk {
public:
    // The signal is ignored before the limit drops, so no write can end the process in between. A
    // soft limit of 0 refuses growth of regular files but still lets folders and empty files be
    // created.
    FullDisk()
    {
        ::getrlimit(RLIMIT_FSIZE, &before);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit none = before;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // Lifts the limit before the signal handler returns, the reverse of the constructor, so the
    // default action is never in force under the limit.
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
    }
    // A copy would restore the limit when it was destroyed, while the original still stood for a
    // full disk.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    struct rlimit before { };
    void (*previous)(int) = nullptr;
};

} // namespace

TEST_F(SqliteStoreTest, Flush_KeepsTheLogSmallOverManyGamesOfWrites)
{
    // Well beyond the database of a few pages, and far below the 400 KB the log once grew to.
    constexpr uint64_t kBound = uint64_t { 64 } * 1024;
    auto store = Open();
    // The fixed seed repeats the same writes on each run. Texts come out 40 to 399 characters
    // long.
    std::mt19937 random(7);
    auto text = [&] { return std::string(40 + random() % 360, 'j'); };
    for (int i = 0; i < 50; ++i)
        store->SetInt("Number" + std::to_string(i), i);
    for (int i = 0; i < 10; ++i)
        store->SetString("Text" + std::to_string(i), text());
    ASSERT_TRUE(store->Flush());

    uint64_t largest = 0;
    for (int flush = 0; flush < 1500; ++flush) {
        // Each flush carries 1 to 3 changes, about one in five of them a text, like many small
        // saves during play.
        for (int k = 0, keys = 1 + static_cast<int>(random() % 3); k < keys; ++k) {
            if (random() % 5 == 0)
                store->SetString("Text" + std::to_string(random() % 10), text());
            else
                store->SetInt(
                    "Number" + std::to_string(random() % 50), static_cast<int64_t>(random() % 100000));
        }
        ASSERT_TRUE(store->Flush());
        // Measured after each flush, so a peak in the middle of the run counts even if the log
        // shrinks again later.
        largest = std::max(largest, JournalBytes(file));
    }
    EXPECT_LE(largest, kBound);

    // One large commit grows the log for a moment; it is cut back as soon as the log starts over.
    store->SetString("Diary", std::string(size_t { 256 } * 1024, 'd'));
    ASSERT_TRUE(store->Flush());
    store->DeleteKey("Diary");
    ASSERT_TRUE(store->Flush());
    // The diary is four times the bound. These small commits let the log start over, and the size
    // is checked only after them.
    for (int flush = 0; flush < 50; ++flush) {
        store->SetInt("Number0", flush);
        ASSERT_TRUE(store->Flush());
    }
    EXPECT_LE(JournalBytes(file), kBound);
    store.reset();
    EXPECT_EQ(Open()->GetInt("Number0"), 49);
}

TEST_F(SqliteStoreTest, Open_RefusesAJournalThatIsNotARegularFile)
{
    struct Case {
        const char* name;
        // True plants a named pipe, false a folder.
        bool fifo;
    };
    const Case cases[]
        = { { "prefs.db-wal", true }, { "prefs.db-journal", true }, { "prefs.db-wal", false } };
    for (bool existingStore : { false, true }) {
        for (const auto& planted : cases) {
            SCOPED_TRACE(std::string(planted.name) + (planted.fifo ? " as a pipe" : " as a folder")
                + (existingStore ? " beside a saved store" : " in an empty folder"));
            std::filesystem::remove_all(folder.Path());
            std::filesystem::create_directories(folder.Path());
            std::string saved;
            if (existingStore) {
                auto store = Open();
                store->SetInt("coins", 5);
                ASSERT_TRUE(store->Flush());
                store.reset();
                // Read after the store is closed, so that these are the final bytes to compare
                // after the refused open.
                saved = StoreTestFolder::ReadBytes(file);
            }
            auto journal = folder / planted.name;
            // Opening a pipe for reading waits until something writes to it, so a store that
            // opened the journal before looking at its type could hang here instead of failing.
            if (planted.fifo)
                ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0);
            else
                std::filesystem::create_directory(journal);
            // Taken after planting, so the pipe or folder itself must survive the refusal too.
            auto before = Listing(folder);

            std::string error;
            EXPECT_EQ(SqliteStore::Open(file, &error), nullptr);
            EXPECT_NE(error.find(journal.string()), std::string::npos) << error;
            EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
            EXPECT_EQ(Listing(folder), before) << "the refused open leaves the folder as it was";
            if (existingStore) {
                EXPECT_EQ(StoreTestFolder::ReadBytes(file), saved);
            }
        }
    }
}

TEST_F(SqliteStoreTest, Open_AcceptsADataFolderReachedThroughLinks)
{
    std::filesystem::create_directories(folder / "disk" / "home");
    std::filesystem::create_directory_symlink(folder / "disk" / "home", folder / "home");
    // Two links in a row lead to the real folder, home-again to home to disk/home, and the open
    // still has to create data beneath it. Links on the way to the data folder are accepted,
    // unlike links in place of the store's own files.
    std::filesystem::create_directory_symlink(folder / "home", folder / "home-again");
    file = folder / "home-again" / "data" / "prefs.db";
    {
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->File(), file) << "messages name the folder as the player gave it";
        store->SetInt("coins", 5);
        ASSERT_TRUE(store->Flush());
    }
    // symlink_status does not follow a link at the end of the path, so this proves that a real
    // file lies in the real folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(folder / "disk" / "home" / "data" / "prefs.db")));
    EXPECT_EQ(Open()->GetInt("coins"), 5);
}

TEST_F(SqliteStoreTest, Open_ThroughALinkedFolderStillRefusesLinksInIt)
{
    std::filesystem::create_directories(folder / "real");
    std::filesystem::create_directory_symlink(folder / "real", folder / "linked");
    file = folder / "linked" / "prefs.db";
    auto outside = folder / "outside.txt";
    StoreTestFolder::WriteBytes(outside, "the player's own notes");
    for (const char* link : { "prefs.db", "prefs.db-wal", "prefs.db-journal" }) {
        SCOPED_TRACE(link);
        std::filesystem::remove(folder / "real" / "prefs.db");
        // The link is planted through the real folder but the store is opened through the linked
        // one, and the error must name the path as the caller gave it.
        std::filesystem::create_symlink(outside, folder / "real" / link);

        std::string error;
        EXPECT_EQ(SqliteStore::Open(file, &error), nullptr);
        EXPECT_NE(error.find((folder / "linked" / link).string()), std::string::npos) << error;
        EXPECT_NE(error.find("link"), std::string::npos) << error;
        EXPECT_EQ(StoreTestFolder::ReadBytes(outside), "the player's own notes");
        std::filesystem::remove(folder / "real" / link);
    }
}

TEST_F(SqliteStoreTest, Open_ThatFailsRemovesOnlyWhatItMade)
{
    std::filesystem::create_directories(folder / "existing");
    StoreTestFolder::WriteBytes(folder / "existing" / "notes.txt", "the player's own notes");
    // The open has to create two folders for the first path, one for the second and none for the
    // third, so cleaning up must stop at folders that were there before.
    const std::filesystem::path files[] = {
        folder / "new" / "data" / "prefs.db",
        folder / "existing" / "new" / "prefs.db",
        folder / "existing" / "prefs.db",
    };
    auto before = Listing(folder);
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        std::string error;
        {
            // The limit does not stop folders from being created, so an open can get that far
            // before its first write fails and must then remove them. The scope lifts the limit
            // before the checks.
            FullDisk full;
            EXPECT_EQ(SqliteStore::Open(path, &error), nullptr);
        }
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        // Compared after each path, so leftovers of one failed open cannot hide behind the next.
        EXPECT_EQ(Listing(folder), before);
    }
    EXPECT_EQ(StoreTestFolder::ReadBytes(folder / "existing" / "notes.txt"), "the player's own notes");
}
