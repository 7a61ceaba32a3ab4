#include "engine/store/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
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
BENCHMARK(BareWriteAndFsync)->UseRealTime()->Unit(benchmark::kMicrosecond);
