#include "engine/store/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// One durable save of the player's store beside the floor set by the disk: a bare write and
// fsync of a small file in the same folder. Run from the build tree, so that both land on the
// disk the game's data folder would be on rather than on a memory-backed /tmp.
namespace {

class BenchFolder {
public:
    BenchFolder()
        : path(std::filesystem::current_path() / ("bench-store-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~BenchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path path;
};

void DurableStoreWrite(benchmark::State& state, engine::StoreJournal journal)
{
    BenchFolder folder;
    std::string error;
    auto store = engine::SqliteStore::Open(folder.path / "prefs.db", &error, journal);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    // A store of a realistic size, so each flush rewrites a page of a real tree.
    for (int i = 0; i < 200; ++i)
        store->SetString("key" + std::to_string(i), "value of a typical length");
    store->Flush();

    int64_t coins = 0;
    for (auto _ : state) {
        store->SetInt("coins", ++coins);
        if (!store->Flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
}

using Clock = std::chrono::steady_clock;

uint64_t FileBytes(const std::filesystem::path& file)
{
    struct stat info { };
    return ::lstat(file.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

uint64_t JournalBytes(const std::filesystem::path& store)
{
    return FileBytes(store.string() + "-wal") + FileBytes(store.string() + "-journal");
}

// A JSON text of about the given length, as the statistics and the pending rewards are kept.
std::string JsonText(std::mt19937& random, size_t length)
{
    std::string text = "{\"entries\":[";
    while (text.size() + 24 < length)
        text += "{\"n\":" + std::to_string(random() % 100000) + ",\"k\":\"c\"},";
    text += "0]}";
    return text;
}

// The store's footprint on disk after 100 games' worth of the game's writes: each game a few hundred
// flushes of one to three keys among about sixty, mostly numbers and a few JSON texts. The figure
// that matters is what the journal adds beyond the database, at the end and at its largest.
void StoreFootprintAfterGames(benchmark::State& state, engine::StoreJournal journal)
{
    constexpr int kGames = 100;
    constexpr int kNumberKeys = 50;
    constexpr int kTextKeys = 10;
    for (auto _ : state) {
        BenchFolder folder;
        auto file = folder.path / "player.db";
        std::string error;
        auto store = engine::SqliteStore::Open(file, &error, journal);
        if (!store) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::mt19937 random(20270102);
        auto start = Clock::now();
        uint64_t peak = 0;
        int64_t flushes = 0;
        for (int game = 0; game < kGames; ++game) {
            int gameFlushes = 200 + static_cast<int>(random() % 200);
            for (int flush = 0; flush < gameFlushes; ++flush) {
                int keys = 1 + static_cast<int>(random() % 3);
                for (int k = 0; k < keys; ++k) {
                    if (random() % 5 == 0)
                        store->SetString("Text" + std::to_string(random() % kTextKeys),
                            JsonText(random, 40 + random() % 360));
                    else
                        store->SetInt("Number" + std::to_string(random() % kNumberKeys),
                            static_cast<int64_t>(random() % 100000));
                }
                if (!store->Flush()) {
                    state.SkipWithError("flush failed");
                    return;
                }
                ++flushes;
                peak = std::max(peak, JournalBytes(file));
            }
        }
        state.counters["database_bytes"] = static_cast<double>(FileBytes(file));
        state.counters["journal_bytes"] = static_cast<double>(JournalBytes(file));
        state.counters["peak_journal_bytes"] = static_cast<double>(peak);
        state.counters["flushes"] = static_cast<double>(flushes);
        state.counters["flush_us"] = std::chrono::duration<double, std::micro>(Clock::now() - start).count()
            / static_cast<double>(flushes);
    }
}

void BareWriteAndFsync(benchmark::State& state)
{
    BenchFolder folder;
    auto file = folder.path / "bare.bin";
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        state.SkipWithError("cannot create the file");
        return;
    }
    char record[32] = {};
    int64_t counter = 0;
    for (auto _ : state) {
        ++counter;
        std::memcpy(record, &counter, sizeof counter);
        if (::pwrite(fd, record, sizeof record, 0) != static_cast<ssize_t>(sizeof record)
            || ::fsync(fd) != 0) {
            state.SkipWithError("write or fsync failed");
            break;
        }
    }
    ::close(fd);
}

} // namespace

BENCHMARK_CAPTURE(DurableStoreWrite, WriteAhead, engine::StoreJournal::WriteAhead)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DurableStoreWrite, Rollback, engine::StoreJournal::Rollback)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StoreFootprintAfterGames, WriteAhead, engine::StoreJournal::WriteAhead)
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BareWriteAndFsync)->UseRealTime()->Unit(benchmark::kMicrosecond);
