#include "engine/core/Log.h"

#include "engine/core/DataFolder.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The log file, written through a descriptor the data folder opened, so a link planted in place of
// the log is refused instead of followed.
class DescriptorSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit DescriptorSink(int fd)
        : fd(fd)
    {
    }
    ~DescriptorSink() override { ::close(fd); }
    DescriptorSink(const DescriptorSink&) = delete;
    DescriptorSink& operator=(const DescriptorSink&) = delete;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        const char* data = line.data();
        size_t left = line.size();
        while (left > 0) {
            ssize_t written = ::write(fd, data, left);
            if (written <= 0)
                return; // a full disk loses log lines, never the game
            data += written;
            left -= static_cast<size_t>(written);
        }
    }
    void flush_() override { }

private:
    int fd = -1;
};

std::shared_ptr<spdlog::logger>& Current()
{
    static std::shared_ptr<spdlog::logger> logger;
    return logger;
}

// What this run made for its log file, so that a start that fails can take it away again.
struct MadeForTheLog {
    std::filesystem::path file;
    dev_t device = 0;
    ino_t inode = 0;
    std::vector<std::filesystem::path> folders;
};

MadeForTheLog& Made()
{
    static MadeForTheLog made;
    return made;
}

std::shared_ptr<spdlog::logger> MakeLogger(std::vector<spdlog::sink_ptr> sinks)
{
    auto logger = std::make_shared<spdlog::logger>("game", sinks.begin(), sinks.end());
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    logger->flush_on(spdlog::level::warn);
    return logger;
}

} // namespace

spdlog::logger& Log::Logger()
{
    if (!Current())
        InitStderrOnly();
    return *Current();
}

void Log::InitStderrOnly(std::string_view level)
{
    Made() = {};
    Current() = MakeLogger({ std::make_shared<spdlog::sinks::stderr_sink_mt>() });
    SetLevel(level);
}

void Log::Init(const std::filesystem::path& dataDir, std::string_view level)
{
    std::vector<spdlog::sink_ptr> sinks { std::make_shared<spdlog::sinks::stderr_sink_mt>() };
    std::string error;
    int fd = -1;
    MadeForTheLog made;
    if (DataFolder::Prepare(dataDir, error, &made.folders)) {
        auto file = dataDir / "game.log";
        struct stat before { };
        bool existed = ::lstat(file.c_str(), &before) == 0;
        fd = DataFolder::Open(file, O_WRONLY | O_APPEND | O_CREAT, error);
        if (struct stat info {}; fd >= 0 && !existed && ::fstat(fd, &info) == 0) {
            made.file = file;
            made.device = info.st_dev;
            made.inode = info.st_ino;
        }
    }
    Made() = std::move(made);
    if (fd >= 0) {
        // The console keeps to what a player should notice; the whole story is in the log file.
        sinks.front()->set_level(spdlog::level::warn);
        sinks.push_back(std::make_shared<DescriptorSink>(fd));
    }
    Current() = MakeLogger(std::move(sinks));
    SetLevel(level);
    if (fd < 0)
        Current()->error("The log file in '{}' could not be opened: {}", dataDir.string(), error);
}

void Log::DiscardNewFile()
{
    MadeForTheLog made = std::exchange(Made(), {});
    auto level = Logger().level();
    Current() = MakeLogger({ std::make_shared<spdlog::sinks::stderr_sink_mt>() });
    Current()->set_level(level);
    struct stat info { };
    // Only the very file this run made goes: one put in its place since is someone else's.
    if (!made.file.empty() && ::lstat(made.file.c_str(), &info) == 0 && info.st_dev == made.device
        && info.st_ino == made.inode)
        ::unlink(made.file.c_str());
    DataFolder::RemoveMade(made.folders);
}

bool Log::SetLevel(std::string_view level)
{
    static constexpr std::string_view kNames[]
        = { "trace", "debug", "info", "warn", "error", "critical", "off" };
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == level) {
            Logger().set_level(static_cast<spdlog::level::level_enum>(i));
            return true;
        }
    }
    return false;
}

void Log::Flush()
{
    if (Current())
        Current()->flush();
}

} // namespace engine
